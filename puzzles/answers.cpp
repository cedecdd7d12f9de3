/*
 * Answers the player with glow, sound and caption, starting one only while answersOn() holds.
 */
#include "puzzles/answers.h"

#include <algorithm>

#include "engine/clip.h"
#include "shell/ads.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"

namespace fh {

namespace {
// A soft warm-white glow, unlike the yellow of a selection.
const Glow kWaitingGlow{0xffe9a8, 12, 4, 1};
}  // namespace

bool sayOnceThisGame(const char* key, const std::string& line) {
  Ads* root = Ads::instance();
  // With answers off the key is not stored, so the line can still come later in the game.
  if (!root || !answersOn()) return false;
  auto& said = root->saidOnce;
  if (std::find(said.begin(), said.end(), key) != said.end()) return false;
  said.emplace_back(key);
  sayLine(line);
  return true;
}

void answerNotYet(const std::vector<Clip*>& pieces, const std::string& line) {
  if (!answersOn()) return;
  for (Clip* c : pieces)
    if (c) c->setGlow(kWaitingGlow);
  actionSound("not_yet");
  sayLine(line);
}

void clearNotYet(const std::vector<Clip*>& pieces) {
  // The colour tells a waiting glow from others; a piece glowing in another colour keeps it.
  for (Clip* c : pieces)
    if (c && c->glow() && c->glow()->color == kWaitingGlow.color) c->setGlow(std::nullopt);
}

}  // namespace fh
