// Music and effects. One setting, ef_mut, switches all sound off.
#include "shell/game_sound.h"

#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/sound_library.h"

namespace fh {

namespace {
constexpr int kMusicLoops = 2147483647;
}

void GameSound::play(const std::string& name) {
  if (root_.ef_mut) return;
  root_.subSoundObj = name;
  root_.subSoundChannel = rt().playSound(name, 1);
}

void GameSound::resumeMusic() {
  const Ads& r = root_;
  if (!r.gametimeStart || r.timedeactive || MyVar::monVal || MyVar::Hint_clicked || r.ef_mut)
    return;
  stopAll();
  startMusic();
}

void GameSound::startMusic() {
  if (root_.bgSndObj.empty()) root_.bgSndObj = kMusicName;
  // From its beginning: an earlier loop (the title's, after Home) stops first.
  rt().stopSound(root_.bgChannel);
  root_.bgChannel = rt().playSound(root_.bgSndObj, kMusicLoops);
}

void GameSound::stopAll() {
  rt().stopAllSounds();
  root_.bgChannel = -1;
  root_.subSoundChannel = -1;
}

}  // namespace fh
