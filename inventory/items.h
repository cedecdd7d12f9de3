#pragma once
// The item catalogue: every id of the bar and the object it pictures.
#include <string>

namespace fh {

constexpr int kItemCount = 40;  // icons md1..md40
constexpr int kSlotCount = 22;  // slot markers nn0..nn21

// The items the house hands out, X(Enumerator, id, object name). The id is
// the item's number in the save record's `array` and its icon md<id>; ids
// missing here picture nothing.
#define FH_ITEMS(X)                                                                            \
  X(Lock, 1, "lock") X(Stone, 2, "stone") X(Knife1, 3, "knife1") X(Knife, 4, "knife")         \
  X(Star, 5, "star") X(Hammer, 6, "hammer") X(Chain, 8, "chain") X(Book, 9, "book")           \
  X(Cloth, 11, "cloth") X(FinalKey, 12, "finalkey") X(Spary, 13, "spary") X(Key1, 15, "key1") \
  X(Crowbar, 16, "crowbar") X(Towels, 17, "towels") X(Gan, 19, "gan") X(Key2, 20, "key2")     \
  X(Battery, 21, "battery") X(Spanner, 22, "spanner") X(Book1, 23, "book1")                   \
  X(Shape, 24, "shape") X(Broom1, 25, "broom1") X(Top, 26, "top") X(Tool, 27, "tool")         \
  X(Lock1, 28, "lock1") X(Paper, 29, "paper") X(Stick, 30, "stick") X(Tupe, 32, "tupe")       \
  X(Paper2, 33, "paper2")

// An item of the bar; its value is its id. Item{} (0) is no item.
enum class Item : int {
  None = 0,
#define FH_ITEM_ENUM(e, id, name) e = id,
  FH_ITEMS(FH_ITEM_ENUM)
#undef FH_ITEM_ENUM
};

// The id of the save record and of the icon md<id>.
constexpr int idOf(Item it) { return static_cast<int>(it); }

// An item in a table row or a verb's argument: written by name (Item::Broom1,
// never a bare number), read as its id, the number the held list and the
// save record keep.
struct ItemId {
  constexpr ItemId(Item it = Item::None) : id(idOf(it)) {}
  constexpr operator int() const { return id; }
  friend constexpr bool operator==(ItemId a, Item b) { return a.id == idOf(b); }
  int id;
};

// The object's name ("knife1"), or "" for an id the game never hands out.
const char* itemName(int id);
inline const char* itemName(Item it) { return itemName(idOf(it)); }
// Picture of the item: "item_<id>", or "item_blank" for ids never handed out.
std::string itemArt(int id);
// The readable items open a page of the inspection panel: its frame, or 0.
int panelPageOf(int id);
// Items with a stack counter (5, 7, 10, 14, 18): index 0..4 of the counter, or -1.
int stackIndexOf(int id);

}  // namespace fh
