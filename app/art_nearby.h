#pragma once
// Which pictures are worth keeping ready in the window: those of the screen
// shown now and of the screens one tap away. That is the small pictures of
// the shell and the bar (any of them can appear at once) and the overlays a
// play screen opens in a tap (the menu, the exit dialog, the inspection
// panel, the vignette), the room views of this room and of the rooms its arrows lead to
// (off the house: the first room and the room a saved game goes on in), and
// every frame of what is shown now: the room's close-ups, their animations
// and inner views. The rest of the house is left out, so the set does not
// grow with the house; a door's far side is drawn from its small copy for
// the moment its raster takes.
#include <set>
#include <string>

#include "engine/clip.h"

namespace fh {

std::set<std::string> artNearby(const Clip& root);

}  // namespace fh
