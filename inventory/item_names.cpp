/*
 * Turns an item id into the words of the captions. One switch holds the wording, and both sentence
 * builders call it and add only a capital or a lead-in and the full stop, so a name is changed in
 * one place. An id without a name gives an empty string all the way through, not half a sentence.
 */
#include "inventory/item_names.h"

#include "inventory/items.h"

namespace fh {

const char* spokenName(int id) {
  // The cast is valid for any int because Item has a fixed underlying type; an id with no case,
  // such as 7, drops to the empty string below.
  switch (Item(id)) {
    case Item::Lock: return "a square iron padlock, its key still in it";
    case Item::Stone: return "a smooth stone";
    case Item::Knife1: return "a small desk knife";
    case Item::Knife: return "a big hunting knife";
    case Item::Star: return "a brass star";
    case Item::Hammer: return "the claw hammer";
    case Item::Chain: return "an iron chain";
    case Item::Book: return "a red leather book";
    case Item::Cloth: return "a checked cloth";
    case Item::FinalKey: return "the fern key";
    case Item::Spary: return "a spray can";
    case Item::Key1: return "a small brass key";
    case Item::Crowbar: return "a crowbar";
    case Item::Towels: return "the towels";
    case Item::Gan: return "an oil can";
    case Item::Key2: return "an old dark key";
    case Item::Battery: return "a battery";
    case Item::Spanner: return "a spanner";
    case Item::Book1: return "a green notebook";
    case Item::Shape: return "a carved walnut star";
    case Item::Broom1: return "a small broom";
    case Item::Top: return "a spinning top";
    case Item::Tool: return "a screwdriver";
    case Item::Lock1: return "a small brass padlock, its key still in it";
    case Item::Paper: return "an old letter";
    case Item::Stick: return "a walking stick";
    case Item::Tupe: return "a tube of glue";
    case Item::Paper2: return "a folded note";
    case Item::None: break;
  }
  return "";
}

std::string inHandLine(int id) {
  std::string n = spokenName(id);
  if (n.empty()) return "";
  // Holds only for names that start with a to z: 't' becomes 'T'.
  n[0] = static_cast<char>(n[0] - 'a' + 'A');
  return n + ".";
}

std::string foundLine(int id, bool another) {
  const std::string n = spokenName(id);
  if (n.empty()) return "";
  return (another ? "You found another: " : "You found: ") + n + ".";
}

}  // namespace fh
