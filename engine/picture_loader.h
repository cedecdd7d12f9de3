#pragma once
// Decoding pictures (PNG, JPEG, SVG) from local files into pixel buffers.
// The engine cannot decode anything itself: a backend installs a loader at
// start-up (the SDL one is app/sdl_picture_loader.h) and the game asks for
// the current one. Deciding whether an address names a local file at all is
// the caller's business; a loader only ever sees a file path.
#include <memory>
#include <string>

#include "engine/bitmap.h"

namespace fh {

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // The picture in the file at `path` as straight RGBA at its own size, or
  // nullptr when it cannot be read or decoded; then *err (when given) says why.
  virtual std::shared_ptr<PixelBuffer> load(const std::string& path, std::string* err) = 0;

  // The loader backends installed, or nullptr when there is none (tests,
  // tools without a picture decoder).
  static std::shared_ptr<PictureLoader> current();
  // Installs (or, with nullptr, removes) the loader `current()` returns.
  static void setCurrent(std::shared_ptr<PictureLoader> loader);
};

}  // namespace fh
