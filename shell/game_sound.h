#pragma once
// GameSound: the music and the effects. One setting, ef_mut, switches all
// sound off. The root owns one and keeps the operations' names as one-line
// forwarders; the music object, the channels and the mute settings are in
// the root's table (shell/ads_fields.h).
#include <string>

namespace fh {

class Ads;

class GameSound {
 public:
  explicit GameSound(Ads& root) : root_(root) {}

  void play(const std::string& name);  // an effect, unless all sound is off
  void resumeMusic();                  // the music again, when a game runs unpaused
  void startMusic();                   // the music from its beginning
  void stopAll();

 private:
  Ads& root_;
};

}  // namespace fh
