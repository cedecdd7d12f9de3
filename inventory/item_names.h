#pragma once
// What the player hears each item called ("the towels", "a small desk
// knife"): words on screen only, never part of the save, which knows an item
// by its id alone.
#include <string>

namespace fh {

// The item's name as the caption says it, lower case with its article, or ""
// for an id the game never hands out.
const char* spokenName(int id);
// Said when the item is taken in hand: "The towels."
std::string inHandLine(int id);
// Said when the item arrives in the bar: "You found: the towels." With
// `another` (one more of a stacked item): "You found another: a brass star."
std::string foundLine(int id, bool another = false);

}  // namespace fh
