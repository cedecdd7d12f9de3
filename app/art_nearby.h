#pragma once
// Which pictures are worth keeping ready in the window: those of the screen
// shown now and of the screens one tap away. That is the small pictures of
// the shell and the bar (any of them can appear at once) and the overlays a
// play screen opens in a tap (the menu, the exit dialog, the inspection
// panel's and the notebook's backdrop, the vignette), the room views of this
// room and of the rooms its arrows lead to (off the house: the first room and
// the room a saved game goes on in, and the screen that follows this one),
// and every frame of what is shown now: the room's close-ups and their
// animations. Two taps away is left out: the root's other screens, the
// overlays parked off the stage until opened (the instructions, the pages of
// the inspection panel) and the screen-sized pictures on the later frames of
// a close-up's parts (its inner views) until that close-up is open. The rest
// of the house is left out, so the set does not grow with the house; a door's
// far side is drawn from its small copy for the moment its raster takes.
#include <optional>
#include <set>
#include <string>

#include "engine/clip.h"

namespace fh {

std::set<std::string> artNearby(const Clip& root);
// Of those, the room views: this room's and those its arrows lead to (off the
// house, the first room's and the saved game's). A move between rooms shows
// one of them at once, so they are the last to go.
std::set<std::string> roomViewsNearby(const Clip& root);

// The window and the page ask for the pictures near the player each time
// the place changes: the root's frame or the close-up open in it.
class NearbyArtWatch {
 public:
  // artNearby(*root) when the place differs from the last call's; nullopt
  // when it is the same, or there is no root yet.
  std::optional<std::set<std::string>> moved(const Clip* root);
  // roomViewsNearby of the place moved() last answered for.
  const std::set<std::string>& views() const { return views_; }

 private:
  int shown_ = -1;
  std::set<std::string> views_;
};

}  // namespace fh
