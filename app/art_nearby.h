#pragma once
// Which pictures are worth keeping ready in the window: those of the screen
// shown now and of the screens one tap away. That is every picture of the
// screens of the shell and of the bar (few, and any of them can appear at
// once), the room views of the seven rooms (an arrow or a door away), and
// every frame of the room shown now: its close-ups, their animations and
// inner views. The close-ups of the other rooms are left out, so the set
// does not grow with the house.
#include <set>
#include <string>

#include "engine/clip.h"

namespace fh {

std::set<std::string> artNearby(const Clip& root);

}  // namespace fh
