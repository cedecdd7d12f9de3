#pragma once
// Sound output through SDL2_mixer.
//
// The constructor opens the audio device and starts synthesising every
// library sound on a worker thread (the synthesis is plain arithmetic and
// touches no SDL state). prepare() waits for that work, converts the
// samples to the device's format and makes the mixer chunks; it runs on
// the main thread, at the latest inside the first play(). Call it at a
// quiet moment (the loader) to keep the first sound from waiting.
//
// The music has a mixer channel of its own; effects share the others, and
// when all are busy the oldest effect gives way. Channel ids handed out are
// mixer channel + 1, so every playing sound has an id > 0.
//
// If the device cannot be opened, one line goes to stderr and the output
// stays silent: play() returns -1, has() still answers from the names.
//
// All calls come from the main thread.
#include <SDL_mixer.h>

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "shell/sound_library.h"

namespace fh {

class SdlSound : public SoundOutput {
 public:
  using Source = std::function<Pcm(const std::string&)>;

  // names: the library; source: how a name becomes samples. The game uses
  // the defaults; tests pass small sounds of their own.
  explicit SdlSound(std::vector<std::string> names = soundNames(), Source source = synthesize);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool audioOpen() const { return open_; }
  void prepare();

  // loops: the number of plays (2147483647 for the music: forever).
  ChannelId play(const std::string& name, int loops) override;
  void stop(ChannelId ch) override;
  void stopAll() override;
  bool has(const std::string& name) const override;
  // The music channel, or every effect channel, at that loudness.
  void setVolume(SoundKind kind, double volume) override;

 private:
  struct Sound {
    std::string name;
    std::vector<uint8_t> bytes;  // owned here; the chunk only points at it
    Mix_Chunk* chunk = nullptr;
  };

  std::vector<std::string> names_;
  std::vector<Sound> sounds_;
  std::future<std::vector<Pcm>> pending_;
  bool open_ = false;
  bool prepared_ = false;
  int deviceRate_ = 0;
  uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 0;
};

// The `loops` argument of Mix_PlayChannel (extra repeats, -1 for forever)
// for a sound that plays `plays` times; the largest int means forever.
int mixRepeats(int plays);

// The samples of pcm in the given device format (rate, SDL audio format,
// channels), as long as the original; empty if SDL cannot convert them.
// With loop the sound is resampled as a loop, its end leading into its start.
std::vector<uint8_t> convertPcm(const Pcm& pcm, int rate, uint16_t format, int channels, bool loop = false);

}  // namespace fh
