#pragma once
// The game's sound library. Every sound is synthesised in code: the music
// "bgSound" (a slow pad with a music-box melody, one seamless 48-second
// loop) and the effects "button" (menus: a soft wooden click), "Button"
// (arrows: a lighter tick), "object" (picking up an object: a bright
// chime) and "numtext" (a code-lock key: a small bell), then the answers to
// taps ("refuse", "locked") and a sound for every action in the house
// (doors, the hatch, glass, locks, books, tokens, the crank, a solved and a
// not-yet motif...; docs/SOUND.md lists them). Names are case-sensitive.
// Synthesis is deterministic: the same name always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace fh {

// 16-bit PCM, channels interleaved.
struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};

// The names of every sound in the library: the music, the game's four
// effects in this order, then the answers and the house's actions.
const std::vector<std::string>& soundNames();

// The name of the music track.
inline constexpr const char* kMusicName = "bgSound";

// Synthesises a library sound (44100 Hz stereo); an empty Pcm for a name the
// library does not have. The music takes a few hundred milliseconds at most,
// an effect a few.
Pcm synthesize(const std::string& name);

}  // namespace fh
