#include "app/art_nearby.h"

#include "engine/art_catalog.h"
#include "engine/layout_library.h"
#include "engine/stage.h"
#include "shell/ads.h"
#include "shell/house_map.h"
#include "shell/my_var.h"

namespace fh {

namespace {

// Screen-sized: a quarter of the stage or more. Such pictures are what the
// memory goes on (a whole screen is 8 MB at 1920 x 1080); the small ones are
// kept whatever their distance.
bool large(const std::string& id) {
  const std::optional<Rect> b = ArtCatalog::instance().bounds(id);
  return b && b->w * b->h >= double(kStageWidth) * kStageHeight / 4;
}

// Parked: placed wholly off the stage, as the overlays wait until they are opened.
bool parked(double x, double y) {
  return x >= kStageWidth || x <= -kStageWidth || y >= kStageHeight || y <= -kStageHeight;
}

// Every picture a layout can show on any frame (onlyFrame 0) or on one, its
// parts' layouts included. Inside the parts (depth 1 and more) a screen-sized
// picture counts only on the part's first frame: the later frames of a
// close-up's parts (a door opened onto its inner view, a drawer pulled out)
// are a tap inside the close-up away, two taps from the room. Once that
// close-up is open its parts are live, and each counts whole.
void layoutArt(const std::string& cls, std::set<std::string>& out, std::set<std::string>& seen,
               int onlyFrame = 0, int depth = 0) {
  const bool deep = depth > 0;
  if (!seen.insert(cls + "@" + std::to_string(onlyFrame) + (deep ? "+" : "")).second) return;
  const Layout* l = LayoutLibrary::find(cls);
  if (!l) return;
  if (!l->art.empty()) out.insert(l->art);
  for (const ChildSpec& c : l->children) {
    if (onlyFrame && (onlyFrame < c.from || onlyFrame > c.to)) continue;
    if (!c.art.empty() && (!deep || c.from <= 1 || !large(c.art))) out.insert(c.art);
    if (!c.cls.empty()) layoutArt(c.cls, out, seen, 0, depth + 1);
  }
}

// What a live clip shows and can show on any of its frames.
void liveArt(const Clip& c, std::set<std::string>& out, std::set<std::string>& seen) {
  if (!c.art().empty()) out.insert(c.art());
  if (LayoutLibrary::find(c.className())) layoutArt(c.className(), out, seen);
  for (size_t i = 0; i < c.numChildren(); ++i) liveArt(*c.childAt(i), out, seen);
}

}  // namespace

std::set<std::string> roomViewsNearby(const Clip& root) {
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
  std::set<std::string> out, seen;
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
  return out;
}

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
    for (const SceneRow& s : sceneRows()) layoutArt(s.wrapper, house, seenOnce);
    for (const auto& [id, box] : ArtCatalog::instance().all())
      if (!house.count(id) && (!large(id) || kOverlays.count(id))) rest.insert(id);
    return rest;
  }();
  const bool inHouse = sceneNamed(root.currentLabel()) != nullptr;
  std::set<std::string> out = roomViewsNearby(root), seen;
  out.insert(shell.begin(), shell.end());
  // The root's frames are the game's screens: of them only what is live
  // counts, and off the house the screen that follows this one (the title
  // after the loader, the instructions after the title). Overlays parked off
  // the stage count once they are opened; until then the shell's part above
  // holds what one tap shows of them.
  if (!root.art().empty()) out.insert(root.art());
  for (size_t i = 0; i < root.numChildren(); ++i) {
    const Clip& c = *root.childAt(i);
    if (!parked(c.x(), c.y())) liveArt(c, out, seen);
  }
  if (const Layout* l = LayoutLibrary::find(root.className()); l && !inHouse) {
    const int next = root.currentFrame() + 1;
    for (const ChildSpec& c : l->children) {
      if (next < c.from || next > c.to || next == sceneRows().front().frame) continue;
      if (!c.keys.empty() && parked(c.keys.front().x, c.keys.front().y)) continue;
      if (!c.art.empty()) out.insert(c.art);
      if (!c.cls.empty()) layoutArt(c.cls, out, seen);
    }
  }
  return out;
}

std::optional<std::set<std::string>> NearbyArtWatch::moved(const Clip* root) {
  if (!root) return std::nullopt;
  const int place = root->currentFrame() * 100 + MyVar::TopCount;
  if (place == shown_) return std::nullopt;
  shown_ = place;
  views_ = roomViewsNearby(*root);
  return artNearby(*root);
}

}  // namespace fh
