#pragma once
// The hint card, opened by the lightbulb `walk_btn` (and H): for the most
// useful next step it offers, one tap at a time, a nudge in words, the place
// (ringed in the view, or the arrow toward its room) and the solution. Its
// last line leads to the walkthrough-video prompt as the lightbulb once did.
// While it is open the clock stands still, as for the prompt. Presentation
// only: the card sets no progress flag and is never saved.
#include <string>

namespace fh {

class Clip;

// Opens the card over a play screen (nothing happens elsewhere, or while the
// menu, the video prompt or the card itself is up).
void openHintCard();
// Closes it; the clock and the music go on as the prompt's No lets them.
void closeHintCard();
bool hintCardOpen();
// Reveals the next line (1 the nudge, 2 the place, 3 the solution); each
// line revealed counts as one hint used. False when nothing was left.
bool revealNextHint();
// The lines as shown now (for the card's own tests and the screenshots).
std::string hintCardLine(int k);

// Hints used in this game: kept in the player's own store "settings" (never
// in the save), so Continue keeps the count; New Game sets it back to 0.
int hintsUsed();
void resetHintsUsed();
// Forgets which step the card showed and which of its lines were open (a new
// game, a new root).
void forgetHintSteps();

// The clip the last "place" ringed, or nullptr (for tests).
Clip* hintRinged();

}  // namespace fh
