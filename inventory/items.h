#pragma once
// The item catalogue: every id of the bar and the object it pictures.
#include <string>

namespace fh {

constexpr int kItemCount = 40;  // icons md1..md40
constexpr int kSlotCount = 22;  // slot markers nn0..nn21

// The object's name ("knife1"), or "" for an id the game never hands out.
const char* itemName(int id);
// Picture of the item: "item_<id>", or "item_blank" for ids never handed out.
std::string itemArt(int id);
// The readable items open a page of the inspection panel: its frame, or 0.
int panelPageOf(int id);
// Items with a stack counter (5, 7, 10, 14, 18): index 0..4 of the counter, or -1.
int stackIndexOf(int id);

}  // namespace fh
