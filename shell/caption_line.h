#pragma once
// The caption line: one line of the game's voice at the bottom of the stage
// ("A quilt, still warm from the sun that never comes."), on a panel like the
// game's others. It is the one place for words spoken to the player. It takes
// no taps (a tap on it reaches what lies beneath), a new line replaces the one
// showing, and it says nothing when the player has turned answers off.
#include <string>

namespace fh {

class Clip;

inline constexpr double kCaptionMs = 2200;

// Says `line` for `ms` milliseconds. Does nothing with answers off or with
// no game running.
void sayLine(const std::string& line, double ms = kCaptionMs);
// The line showing now ("" when none): for tests and the automation driver.
std::string captionShowing();
// A line was said at this very moment (in the handler running now or one at
// the same instant): a word said in passing need not cover it.
bool captionSaidNow();
// Takes the line away at once (a new screen, a new game).
void hideCaption();

// ---- answers to taps: presentation only, nothing here changes state -------
// A selected item used where it does not fit: the target shakes, the soft
// refusal sound plays and the caption says so: `line` when the place has
// something to say about itself, else a plain "that does not work here".
void refuseItem(Clip& target, const std::string& line = "");
// A locked door, lock or lid: its locked sound ("locked" unless named) and a
// rattle; `line`, when given, goes to the caption.
void rattleLocked(Clip& target, const std::string& line = "", const char* sound = "locked");
// A sound of the house's actions (doors, locks, puzzles solved...): like the
// answers, switched off with them; silent when sound is off.
void actionSound(const char* name);

}  // namespace fh
