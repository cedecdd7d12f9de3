#pragma once
// The next useful step for a stuck player. Every step of the way out is a row:
// where it is done (room, close-up spot, the clip and the child to tap), what
// it needs (flags set and an item held), the flag that says it is done, and
// three ways of telling it (a nudge, the place, the solution). The planner
// works back from the front door: a step is offered only when it is ready
// (its needs hold, its item is in the bar, its spot is armed) and when what
// it achieves is still wanted on the way to the final key.
#include <span>
#include <string>
#include <vector>

#include "inventory/items.h"
#include "scenes/game_clip.h"

namespace fh {

struct StepRow {
  const char* id;
  const char* room;    // "main".."f6"; "" for anywhere (an item read in the bar)
  int spot;            // close-up spot k of the room; 0 for the room view
  const char* cls;     // the clip that holds the target (the controller for room pick-ups)
  const char* target;  // the child of `cls` to tap or press
  std::vector<Flag> needs;
  ItemId item;  // item that must be held (used, or read); Item::None for none
  Flag done;    // set once the step is done
  ItemId gives;  // item it puts into the bar, Item::None for none
  const char* what;      // what it achieves, for "still missing": "the cellar spanner"
  const char* nudge;     // a nudge in words
  const char* solution;  // what to use where, or the code, route or order
  // The solution as the automation driver plays it, one move per ';':
  // "tap C/x [ms]", "press C/x [ms]", "use N C/x" (select item N, tap),
  // "take C/x" (press and let it fly to the bar), "wait ms", "drag ...",
  // "stars C/x" (each carried star, one by one, into C/x).
  const char* moves;
};

std::span<const StepRow> stepRows();

// What the player holds and where they stand.
struct PlayerView {
  std::string room;  // the root's label
  int spot = 0;      // MyVar::TopCount
  std::vector<int> held;
};

struct NextStep {
  const StepRow* step = nullptr;  // the step to take now; nullptr when nothing is left
  // The open close-up's own step, when it waits on something elsewhere (the
  // seven pieces before the cover is off, the star box in the dark); `step`
  // then leads toward what it is missing.
  const StepRow* waiting = nullptr;
  std::string missing;  // "the kitchen's plaster cover unscrewed", when waiting
};

NextStep nextStep(const PlayerView& view);
// The current view of the running game.
PlayerView currentView();

// A step's needs, item and spot all hold now (the planner offers only these).
bool stepReady(const StepRow& s, const PlayerView& view);
// The room's name as the player knows it: "the hall".
const char* roomInASentence(const std::string& label);
// The arrow (root child "Left_btn", "Right_btn", "Up_btn") that leads from a
// room one step toward another, or "" when it is the same room.
std::string arrowToward(const std::string& from, const std::string& to);

}  // namespace fh
