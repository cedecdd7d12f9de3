#include "app/art_nearby.h"

#include "engine/art_catalog.h"
#include "engine/layout_library.h"
#include "engine/stage.h"
#include "shell/ads.h"
#include "shell/house_map.h"
#include "shell/my_var.h"

namespace fh {

namespace {

// Every picture a layout can show on any frame, its parts' layouts included.
void layoutArt(const std::string& cls, std::set<std::string>& out, std::set<std::string>& seen,
               int onlyFrame = 0) {
  if (!seen.insert(cls + "@" + std::to_string(onlyFrame)).second) return;
  const Layout* l = LayoutLibrary::find(cls);
  if (!l) return;
  if (!l->art.empty()) out.insert(l->art);
  for (const ChildSpec& c : l->children) {
    if (onlyFrame && (onlyFrame < c.from || onlyFrame > c.to)) continue;
    if (!c.art.empty()) out.insert(c.art);
    if (!c.cls.empty()) layoutArt(c.cls, out, seen);
  }
}

void liveArt(const Clip& c, std::set<std::string>& out, std::set<std::string>& seen) {
  if (!c.art().empty()) out.insert(c.art());
  if (LayoutLibrary::find(c.className())) layoutArt(c.className(), out, seen);
  for (size_t i = 0; i < c.numChildren(); ++i) liveArt(*c.childAt(i), out, seen);
}

}  // namespace

std::set<std::string> artNearby(const Clip& root) {
  // The house's pictures are the ones its layouts name; everything else in
  // the catalogue belongs to the shell and the bar. Both are fixed once the
  // game has loaded, so that part is worked out once.
  // Of the shell's pictures the small ones (buttons, the bar, icons) are
  // always kept; of its screen-sized ones only the overlays a play screen
  // opens in one tap. The title, the instructions, the final screen, the
  // pages and the ads are kept while they are shown (the live tree below).
  static const std::set<std::string> shell = [] {
    static const std::set<std::string> kOverlays = {"vignette", "menu_panel", "dialog_panel",
                                                    "panel_backdrop"};
    std::set<std::string> house, seenOnce, rest;
    for (const std::string& cls : LayoutLibrary::names()) layoutArt(cls, house, seenOnce);
    for (const auto& [id, box] : ArtCatalog::instance().all())
      if (!house.count(id) && (box.w * box.h < kStageWidth * kStageHeight / 4 || kOverlays.count(id)))
        rest.insert(id);
    return rest;
  }();
  // The rooms an arrow leads to from here; off the house, the room a game
  // starts or goes on in.
  std::set<std::string> rooms;
  const std::string here = root.currentLabel();
  if (sceneNamed(here)) {
    rooms.insert(here);
    if (const auto* ads = dynamic_cast<const Ads*>(&root))
      for (const std::string* to : {&ads->Tstr, &ads->Rstr, &ads->Ustr})
        if (!to->empty()) rooms.insert(*to);
  } else {
    rooms.insert(sceneRows().front().label);
    if (const SceneRow* last = sceneAtFrame(MyVar::lastFrame)) rooms.insert(last->label);
  }
  std::set<std::string> out = shell, seen;
  for (const SceneRow& s : sceneRows()) {
    if (!rooms.count(s.label)) continue;
    // A room view: the controller's own pictures and each spot's look in the room.
    const Layout* ctl = LayoutLibrary::find(s.controller);
    if (!ctl) continue;
    for (const ChildSpec& c : ctl->children) {
      if (!c.art.empty()) out.insert(c.art);
      if (!c.cls.empty()) layoutArt(c.cls, out, seen, 1);
    }
  }
  liveArt(root, out, seen);
  return out;
}

std::optional<std::set<std::string>> NearbyArtWatch::moved(const Clip* root) {
  if (!root) return std::nullopt;
  const int place = root->currentFrame() * 100 + MyVar::TopCount;
  if (place == shown_) return std::nullopt;
  shown_ = place;
  return artNearby(*root);
}

}  // namespace fh
