// The inventory bar as the screen flow sees it. The bar itself (slots,
// arrival animation, scrolling, stacks) is built in the rest of this folder.
#include <string>

#include "shell/ads.h"

namespace fh {

void Ads::refreshCounters() {}

void Ads::inventrys() {}

void Ads::placeIconsFromArray() {}

void Ads::clearSelectionIcons() {
  Clip* content = findChild("pannals/content");
  if (!content) return;
  for (int id = 1; id <= 40; ++id)
    if (Clip* md = content->findChild("md" + std::to_string(id))) md->gotoAndStop(1);
  for (size_t k = 0; k < array.size(); ++k)
    if (Clip* nn = content->findChild("nn" + std::to_string(k))) nn->gotoAndStop(1);
}

void Ads::prev() {
  clearSelectionIcons();
  if (Clip* n = findChild("ntxt")) n->gotoAndStop(1);
}

}  // namespace fh
