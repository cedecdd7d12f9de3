// Music and effects. One setting, ef_mut, switches all sound off.
#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/sound_library.h"

namespace fh {

namespace {
constexpr int kMusicLoops = 2147483647;
}

void Ads::playSound(const std::string& name) {
  if (ef_mut) return;
  subSoundObj = name;
  subSoundChannel = rt().playSound(name, 1);
}

void Ads::soundFun_new() {
  if (!gametimeStart || timedeactive || MyVar::monVal || MyVar::Hint_clicked || ef_mut) return;
  stopAllSound();
  BgonFun();
}

void Ads::BgonFun() {
  if (bgSndObj.empty()) bgSndObj = kMusicName;
  // From its beginning: an earlier loop (the title's, after Home) stops first.
  rt().stopSound(bgChannel);
  bgChannel = rt().playSound(bgSndObj, kMusicLoops);
}

void Ads::stopAllSound() {
  rt().stopAllSounds();
  bgChannel = -1;
  subSoundChannel = -1;
}

}  // namespace fh
