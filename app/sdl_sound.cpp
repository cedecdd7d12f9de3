/*
 * Plays named sounds through SDL2_mixer, from samples made on a worker thread. The constructor
 * opens the device and starts that work; prepare() collects the result once, converts it to the
 * device's format and builds chunks, and play() looks a chunk up by name and picks a channel. The
 * open flag guards the mixer calls, so with no device they do nothing. Each chunk points into
 * bytes held beside it, so those bytes must outlive its playback.
 */
#include "app/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace fh {
namespace {

constexpr int kMixChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: effects never land on it
constexpr int kEffectGroup = 1;

}  // namespace

// INT_MAX gives -1; 3 plays give 2 repeats; zero or a negative count still plays once, giving 0.
int mixRepeats(int plays) {
  if (plays == INT_MAX) return -1;
  return std::max(plays, 1) - 1;
}

std::vector<uint8_t> convertPcm(const Pcm& pcm, int rate, uint16_t format, int channels, bool loop) {
  const size_t inBytes = pcm.samples.size() * sizeof(int16_t);
  const size_t frames = pcm.frames();
  // A zero rate would also divide by zero in the ratio below.
  if (pcm.rate <= 0 || pcm.channels <= 0 || frames == 0 || rate <= 0 || channels <= 0) return {};
  if (rate == pcm.rate && format == AUDIO_S16SYS && channels == pcm.channels) {
    std::vector<uint8_t> out(inBytes);
    std::memcpy(out.data(), pcm.samples.data(), inBytes);
    return out;
  }
  // The resampler looks a little ahead and behind. Give it room on both
  // sides (for a loop: its own end before it and its start after it, so the
  // seam stays seamless) and keep only the sound's own part of the output.
  const size_t ch = static_cast<size_t>(pcm.channels);
  // A loop's padding is copied from the sound itself, so it can't be longer than the sound: 500
  // frames get 500 on each side, not 2048.
  const size_t pad = loop ? std::min<size_t>(2048, frames) : 2048;
  std::vector<int16_t> in((frames + 2 * pad) * ch, 0);
  std::copy(pcm.samples.begin(), pcm.samples.end(), in.begin() + static_cast<ptrdiff_t>(pad * ch));
  if (loop) {
    std::copy(pcm.samples.end() - static_cast<ptrdiff_t>(pad * ch), pcm.samples.end(), in.begin());
    std::copy(pcm.samples.begin(), pcm.samples.begin() + static_cast<ptrdiff_t>(pad * ch),
              in.end() - static_cast<ptrdiff_t>(pad * ch));
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.rate,
                                               format, static_cast<Uint8>(channels), rate);
  if (!stream) return {};
  std::vector<uint8_t> all;
  if (SDL_AudioStreamPut(stream, in.data(), static_cast<int>(in.size() * sizeof(int16_t))) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    for (int avail; (avail = SDL_AudioStreamAvailable(stream)) > 0;) {
      size_t at = all.size();
      all.resize(at + static_cast<size_t>(avail));
      int got = SDL_AudioStreamGet(stream, all.data() + at, avail);
      // Shrinks to what was really delivered; an error (negative) adds nothing.
      all.resize(at + static_cast<size_t>(std::max(got, 0)));
      if (got <= 0) break;
    }
  }
  SDL_FreeAudioStream(stream);
  const double ratio = static_cast<double>(rate) / pcm.rate;
  const size_t frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<size_t>(channels);
  // From 22050 Hz to 44100 Hz the ratio is 2, so 2048 padding frames become 4096 to skip; in
  // 16-bit stereo, at 4 bytes a frame, that is 16384 bytes.
  const size_t skip = static_cast<size_t>(std::lround(pad * ratio)) * frameBytes;
  const size_t want = static_cast<size_t>(std::lround(frames * ratio)) * frameBytes;
  // Output too short to hold the whole sound counts as a failed conversion.
  if (all.size() < skip + want) return {};
  return std::vector<uint8_t>(all.begin() + static_cast<ptrdiff_t>(skip),
                              all.begin() + static_cast<ptrdiff_t>(skip + want));
}

SdlSound::SdlSound(std::vector<std::string> names, Source source) : names_(std::move(names)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "fernhollow: no sound: %s\n", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "fernhollow: no sound: %s\n", Mix_GetError());
    // Undone here because the destructor returns early while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
  Mix_AllocateChannels(kMixChannels);
  // Reserving channel 0 keeps a play on channel -1 (first free) from taking it; the group of
  // channels 1 to 15 keeps the music out of the search for the oldest effect.
  Mix_ReserveChannels(kMusicChannel + 1);
  Mix_GroupChannels(kMusicChannel + 1, kMixChannels - 1, kEffectGroup);
  // The worker gets its own copy of the names and returns its samples in their order, so it shares
  // no member with the main thread.
  pending_ = std::async(std::launch::async, [names = names_, source = std::move(source)] {
    std::vector<Pcm> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back(source(n));
    return out;
  });
}

SdlSound::~SdlSound() {
  if (pending_.valid()) pending_.wait();
  if (!open_) return;
  // Playback must end before the chunks are freed and the bytes under them go with sounds_.
  Mix_HaltChannel(-1);
  for (Sound& s : sounds_)
    if (s.chunk) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::prepare() {
  if (!open_ || prepared_) return;
  prepared_ = true;
  // get() empties the future, so it can run only once; prepared_ ensures that.
  std::vector<Pcm> pcms = pending_.get();
  sounds_.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) {
    Sound s;
    s.name = names_[i];
    s.bytes = convertPcm(pcms[i], deviceRate_, deviceFormat_, deviceChannels_, s.name == kMusicName);
    // A sound that failed to convert keeps its entry with a null chunk, and play() then returns
    // -1.
    if (!s.bytes.empty()) s.chunk = Mix_QuickLoad_RAW(s.bytes.data(), static_cast<Uint32>(s.bytes.size()));
    sounds_.push_back(std::move(s));  // moving the vector keeps its buffer where the chunk points
  }
}

ChannelId SdlSound::play(const std::string& name, int loops) {
  if (!open_) return -1;
  prepare();
  auto it = std::find_if(sounds_.begin(), sounds_.end(), [&](const Sound& s) { return s.name == name; });
  if (it == sounds_.end() || !it->chunk) return -1;
  const int repeats = mixRepeats(loops);
  int ch;
  if (name == kMusicName) {
    // Playing on a busy channel restarts it: the music starts from its beginning.
    ch = Mix_PlayChannel(kMusicChannel, it->chunk, repeats);
  } else {
    ch = Mix_PlayChannel(-1, it->chunk, repeats);
    // No effect channel was free, so the oldest effect's channel is restarted with this sound.
    if (ch < 0) {
      int oldest = Mix_GroupOldest(kEffectGroup);
      if (oldest >= 0) ch = Mix_PlayChannel(oldest, it->chunk, repeats);
    }
  }
  return ch < 0 ? -1 : ch + 1;
}

void SdlSound::stop(ChannelId ch) {
  // Valid ids are 1 to 16, so the -1 of a failed play is ignored. An id names a channel, not one
  // particular playing of a sound.
  if (!open_ || ch < 1 || ch > kMixChannels) return;
  Mix_HaltChannel(ch - 1);
}

void SdlSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlSound::setVolume(SoundKind kind, double volume) {
  if (!open_) return;
  // Clamped to 0..1, then scaled to the mixer's 0..128: 0.5 gives 64. The level belongs to the
  // channel, so it also holds for sounds started there later.
  const int v = int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
  if (kind == SoundKind::Music) {
    Mix_Volume(kMusicChannel, v);
  } else {
    for (int ch = kMusicChannel + 1; ch < kMixChannels; ++ch) Mix_Volume(ch, v);
  }
}

bool SdlSound::has(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace fh
