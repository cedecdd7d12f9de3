#pragma once
// The notebook: every clue the player has seen, copied in the moment it is
// shown, one to a page, drawn with the clue's own pictures. It opens from its
// button in the top bar and with the N key. Presentation only: what it holds
// is never saved; clues whose progress flag says they were shown come back by
// themselves after Continue, and so do the pages of the readable items the
// player still carries.
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "inventory/items.h"

namespace fh {

enum class ClueId {
  SafeMirror,    // "3 5 _ _" in the mist of the hall mirror
  SafeNote,      // "_ _ 8 _" on the folded note (item 33)
  SafeBricks,    // "_ _ _ 3" painted behind the kitchen plaster
  ChestRoller,   // moon, star, acorn on the mangle's roller
  CabinetPost,   // 5 0 8 carved in the bedroom window post
  HallRoute,     // the hall board's route in the green notebook (item 23)
  KitchenRoute,  // the kitchen board's route inside the cupboard door
  BedroomRoute,  // the bedroom board's route scratched into the sill
  TileGoal,      // the tile box's goal plate
  SevenGoal,     // the seven pieces' miniature on the chest lid
  StarLetter,    // the star box's presses in the old letter (item 29)
  StarScrap2,    // star 2 once, on the kitchen board's scrap
  StarScrap3,    // star 3 four times, on the bedroom board's scrap
  Count
};

// One picture of a clue, placed in stage coordinates as its room draws it.
struct CluePiece {
  const char* art;
  double x = 0, y = 0, scale = 1;
};

struct ClueRow {
  ClueId id;
  const char* key;    // a short name for tests and the driver ("safe_mirror")
  const char* title;  // the page's heading
  const char* where;  // the page's caption: where it was found
  const char* shown;  // the picture whose appearance on screen shows the clue
  std::vector<CluePiece> pieces;  // drawn in this order (the first one lowest)
  Rect crop;          // the part of the pieces that the page shows
  bool* flag;         // a progress flag that only a shown clue sets, or null
  ItemId item;        // the readable item whose page it is, or Item::None
};

// Every clue, in the notebook's page order.
const std::vector<ClueRow>& clueRows();
const ClueRow& clueRow(ClueId id);

// The clue has been shown: from now on the notebook holds it.
void noteClue(ClueId id);
// Held by the notebook: noted in this game, or its flag is set.
bool clueSeen(ClueId id);
// The clues the notebook holds, in page order.
std::vector<ClueId> notebookClues();
// Their keys, comma-separated ("-" when none): what `root:notebook` reads.
std::string notebookKeys();

// Notes every clue whose picture is on screen now (the notebook looks after
// every frame; the notebook's own pages do not count).
void noteCluesOnScreen();
// After Continue: the pages of the readable items in the bar count as read.
void noteReadableItemsHeld();

// The overlay (the root's `notebook`): open, closed, the page showing.
bool notebookOpen();
void openNotebook();
void closeNotebook();
void toggleNotebook();

}  // namespace fh
