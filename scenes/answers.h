#pragma once
// What the house says back to a tap that changes nothing: a locked thing
// rattles and hints at what opens it, a target that is not ready yet says
// why in a line, and the drawn things of the rooms and close-ups that only
// decorate each say one line. All of it is presentation (shell/caption_line.h)
// and goes quiet with the player's answers switched off; nothing here sets a
// flag or touches the bar.
#include <span>
#include <string_view>

#include "engine/geometry.h"
#include "inventory/items.h"
#include "scenes/game_clip.h"

namespace fh {

// A target of a clip (`child`: an instance name, or the picture it draws)
// that does nothing when tapped with no item selected. `sound` set: it is
// locked (rattle, sound, line); nullptr: it only says its line.
struct QuietTargetRow {
  const char* cls;
  const char* child;
  const char* line;
  const char* sound = "locked";
};

// A drawn object that only decorates, inside the picture `art` of a room
// view or close-up of class `cls`: a tap inside `area` (stage pixels) says
// `line`. `until`, when given, ends the row once that flag is set (a locked
// door that has been opened); `locked` rows rattle the whole view as well.
struct DecorRow {
  const char* cls;
  const char* art;
  Rect area;
  const char* line;
  Flag until = nullptr;
  bool locked = false;
};

// A near miss: an item whose look suggests the target (`child` of class
// `cls`, as in QuietTargetRow) but does not fit it. Used there, the refusal
// says `line`, which points the way without naming the answer.
struct ItemRefusalRow {
  const char* cls;
  const char* child;
  ItemId item;
  const char* line;
};

std::span<const QuietTargetRow> quietTargetRows();
std::span<const DecorRow> decorRows();
std::span<const ItemRefusalRow> itemRefusalRows();
// The line of the near miss of the item in hand on `child` of `owner`, or
// nullptr when there is none (no row, or nothing in hand).
const char* itemRefusalLine(const Clip& owner, std::string_view child);

// The answer to a use that did not happen (GameClip::useSelected): a wrong
// item is refused by the tapped target; with nothing selected a quiet target
// says its row.
void answerFailedUse();
// Arms the picture `art` of `c` (shown on its current frame) as a quiet,
// locked thing: its row in quietTargetRows() must exist.
void armQuietPicture(GameClip& c, const char* art);
// Arms the decor of the pictures `c` shows on its current frame.
void armDecor(GameClip& c);
// Arms the decor of a room's spot that opens nothing any more: the pictures
// of its room look and of the display clips inside it.
void armRetiredLook(GameClip& spot);
// A picture armed by armDecor or armQuietPicture: it only says a line, so it
// is scenery, not a thing to tap (the reveal of scenes/reveal.h leaves it out).
bool isSceneryLine(const Clip& c);

}  // namespace fh
