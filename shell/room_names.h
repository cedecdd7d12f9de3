#pragma once
// The house's map made learnable: each room says its name for a moment when
// it is entered, and each arrow wears the name of the room it leads to, for a
// moment after each entry and whenever the pointer rests on it. Presentation
// only: with the player's answers off nothing here shows.
#include <string>

namespace fh {

inline constexpr double kArrowNamesMs = 2000;

// "The Parlour" for "main", ... ; "" for a label that is no room.
std::string roomName(const std::string& label);
// A room has just been entered: its name and the arrows' names show for
// their moment.
void announceRoom(const std::string& label);
// The name the arrow ("Left_btn", "Right_btn", "Up_btn") shows now, "" when
// its label is hidden: for tests and the automation driver.
std::string arrowNameShowing(const std::string& arrow);
// The room name showing under the top bar now, "" when none.
std::string roomNameShowing();

}  // namespace fh
