/*
 * Looks up fixed facts by item id, answering an id outside a table with an empty name, the blank
 * picture, 0 or -1.
 */
#include "inventory/items.h"

namespace fh {

const char* itemName(int id) {
  switch (id) {
#define FH_ITEM_NAME(e, n, name) \
  case n: return name;
    FH_ITEMS(FH_ITEM_NAME)
#undef FH_ITEM_NAME
    default: return "";
  }
}

std::string itemArt(int id) {
  // Id 7 has no row in FH_ITEMS, so it gives "item_blank".
  if (*itemName(id) == '\0') return "item_blank";
  return "item_" + std::to_string(id);
}

int panelPageOf(int id) {
  switch (id) {
    case 33: return 2;
    case 30: return 3;
    case 29: return 4;
    case 23: return 5;
    default: return 0;
  }
}

int stackIndexOf(int id) {
  switch (id) {
    case 5: return 0;
    case 7: return 1;
    case 10: return 2;
    case 14: return 3;
    case 18: return 4;
    default: return -1;
  }
}

}  // namespace fh
