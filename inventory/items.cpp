/*
 * Answers four independent questions about an item id with plain switches and no stored state.
 * Picture names are built on the object names, so an id without a name gets the blank picture. The
 * page and counter lookups keep their own id lists, so a new item may need a case in several
 * switches.
 */
#include "inventory/items.h"

namespace fh {

const char* itemName(int id) {
  switch (id) {
    case 1: return "lock";
    case 2: return "stone";
    case 3: return "knife1";
    case 4: return "knife";
    case 5: return "star";
    case 6: return "hammer";
    case 8: return "chain";
    case 9: return "book";
    case 11: return "cloth";
    case 12: return "finalkey";
    case 13: return "spary";
    case 15: return "key1";
    case 16: return "crowbar";
    case 17: return "towels";
    case 19: return "gan";
    case 20: return "key2";
    case 21: return "battery";
    case 22: return "spanner";
    case 23: return "book1";
    case 24: return "shape";
    case 25: return "broom1";
    case 26: return "top";
    case 27: return "tool";
    case 28: return "lock1";
    case 29: return "paper";
    case 30: return "stick";
    case 32: return "tupe";
    case 33: return "paper2";
    default: return "";
  }
}

std::string itemArt(int id) {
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

// Ids 7, 10, 14 and 18 have a counter but no name above, so itemArt gives them "item_blank".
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
