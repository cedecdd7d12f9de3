#pragma once
// The puzzles' answers to the player: presentation only, never a rule. Each
// says nothing and changes nothing with the player's answers switched off.
#include <vector>
#include <string>

namespace fh {

class Clip;

// Says `line` the first time `key` comes up in this game (the memory is the
// root's, emptied on New Game, never saved). False when nothing was said.
bool sayOnceThisGame(const char* key, const std::string& line);

// A solved picture whose opening waits on something elsewhere: the pieces
// glow, the "not yet" sound plays and the caption says what holds it.
void answerNotYet(const std::vector<Clip*>& pieces, const std::string& line);

// Takes the waiting glow off again (the pieces moved on).
void clearNotYet(const std::vector<Clip*>& pieces);

}  // namespace fh
