#pragma once
// Sound output. The game plays library sounds by their case-sensitive name
// ("button", "Button", "object", "numtext", the music "bgSound"); a backend
// turns them into audio. The runtime logs every sound it starts, so a
// headless test can see what played.
#include <cstdint>
#include <string>
#include <vector>

namespace fh {

using ChannelId = int;  // < 0: nothing is playing

// The two loudness controls: the music track and every other sound.
enum class SoundKind { Music, Effects };

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts a library sound; loops is the number of times it plays (2147483647 for music).
  virtual ChannelId play(const std::string& name, int loops) = 0;
  virtual void stop(ChannelId ch) = 0;
  virtual void stopAll() = 0;
  virtual bool has(const std::string& name) const = 0;
  // Loudness of a kind of sound from now on, 0 (silent) to 1 (as made);
  // sounds already playing follow. An output without volume ignores it.
  virtual void setVolume(SoundKind kind, double volume) {}
};

// Plays nothing; knows the names it is told about.
class SilentSound : public SoundOutput {
 public:
  explicit SilentSound(std::vector<std::string> names) : names_(std::move(names)) {}
  ChannelId play(const std::string& name, int) override { return has(name) ? next_++ : -1; }
  void stop(ChannelId) override {}
  void stopAll() override {}
  bool has(const std::string& name) const override {
    for (auto& n : names_)
      if (n == name) return true;
    return false;
  }

 private:
  std::vector<std::string> names_;
  ChannelId next_ = 1;
};

}  // namespace fh
