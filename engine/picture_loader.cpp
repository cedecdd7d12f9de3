/*
 * Keeps one shared loader in a function-local static; a caller's copy keeps its loader alive after
 * setCurrent replaces it.
 */
#include "engine/picture_loader.h"

namespace fh {

namespace {
std::shared_ptr<PictureLoader>& installed() {
  static std::shared_ptr<PictureLoader> l;
  return l;
}
}  // namespace

std::shared_ptr<PictureLoader> PictureLoader::current() { return installed(); }

void PictureLoader::setCurrent(std::shared_ptr<PictureLoader> loader) {
  installed() = std::move(loader);
}

}  // namespace fh
