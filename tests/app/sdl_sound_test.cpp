#include "app/sdl_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace fh {
namespace {

TEST(SdlSoundLoops, PlaysBecomeMixerRepeats) {
  struct Case {
    int plays, repeats;
  };
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{5, 4}, Case{INT_MAX, -1}, Case{0, 0}, Case{-3, 0}})
    EXPECT_EQ(mixRepeats(c.plays), c.repeats) << c.plays;
}

Pcm tone(int rate, int channels, double seconds, double hz = 440) {
  Pcm p{rate, channels, {}};
  const int frames = static_cast<int>(rate * seconds);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      p.samples.push_back(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * hz * i / rate)));
  return p;
}

TEST(SdlSoundConvert, MatchesTheDeviceFormat) {
  Pcm p = tone(44100, 2, 0.1);
  // Same format: the bytes as they are.
  std::vector<uint8_t> same = convertPcm(p, 44100, AUDIO_S16SYS, 2);
  ASSERT_EQ(same.size(), p.samples.size() * 2);
  EXPECT_EQ(std::memcmp(same.data(), p.samples.data(), same.size()), 0);
  EXPECT_TRUE(convertPcm(Pcm{}, 44100, AUDIO_S16SYS, 2).empty());

  // 22050 Hz mono for a 48000 Hz stereo float device: the same tone, as long
  // and in time (440 Hz makes exactly 220 cycles in the half second, so it
  // also loops seamlessly).
  Pcm mono = tone(22050, 1, 0.5);
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    std::vector<uint8_t> bytes = convertPcm(mono, 48000, AUDIO_F32SYS, 2, loop);
    ASSERT_EQ(bytes.size(), 24000 * 2 * sizeof(float));
    std::vector<float> f(bytes.size() / sizeof(float));
    std::memcpy(f.data(), bytes.data(), bytes.size());
    double worst = 0;
    for (size_t i = 0; i < 24000; ++i) {
      // A one-shot sound's edges meet silence; a loop's edges meet each other.
      if (!loop && (i < 200 || i > 23800)) continue;
      double want = 8000.0 / 32768 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 48000);
      worst = std::max({worst, std::abs(f[2 * i] - want), std::abs(f[2 * i + 1] - want)});
    }
    EXPECT_LT(worst, 0.01);
  }
}

// Two-second tones stand in for the library, so a test does not wait for
// the music to be synthesised and the sounds are still playing when checked.
SdlSound::Source testTones() {
  return [](const std::string& name) { return name == "silent" ? Pcm{} : tone(44100, 2, 2.0); };
}

const std::vector<std::string> kNames = {kMusicName, "button", "Button", "silent"};

// The music's loudness is its channel's; the effects' is every other channel's.
TEST(SdlSound, EachKindHasItsOwnVolume) {
  SdlSound s(kNames, testTones());
  if (!s.audioOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
  s.prepare();
  s.setVolume(SoundKind::Music, 0.5);
  s.setVolume(SoundKind::Effects, 0.25);
  const ChannelId music = s.play(kMusicName, INT_MAX);
  const ChannelId fx = s.play("button", 1);
  ASSERT_GT(music, 0);
  ASSERT_GT(fx, 0);
  EXPECT_EQ(Mix_Volume(music - 1, -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Volume(fx - 1, -1), MIX_MAX_VOLUME / 4);
  s.setVolume(SoundKind::Effects, 1);
  EXPECT_EQ(Mix_Volume(fx - 1, -1), MIX_MAX_VOLUME);
  EXPECT_EQ(Mix_Volume(music - 1, -1), MIX_MAX_VOLUME / 2);
  s.stopAll();
}

TEST(SdlSound, MusicKeepsItsChannelAndEffectsShareTheRest) {
  SdlSound s(kNames, testTones());
  if (!s.audioOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
  s.prepare();
  EXPECT_TRUE(s.has("button"));
  EXPECT_FALSE(s.has("nope"));
  EXPECT_EQ(s.play("nope", 1), -1);
  EXPECT_EQ(s.play("silent", 1), -1);  // known but without samples: nothing to play

  const ChannelId music = s.play(kMusicName, INT_MAX);
  ASSERT_GT(music, 0);
  // More effects than there are channels: each still plays, never on the music's.
  for (int i = 0; i < 40; ++i) {
    ChannelId ch = s.play(i % 2 ? "button" : "Button", 1);
    ASSERT_GT(ch, 0);
    EXPECT_NE(ch, music);
  }
  EXPECT_TRUE(Mix_Playing(music - 1));
  // Starting the music again restarts it on the same channel.
  EXPECT_EQ(s.play(kMusicName, INT_MAX), music);

  s.stop(music);
  EXPECT_FALSE(Mix_Playing(music - 1));
  EXPECT_GT(Mix_Playing(-1), 0);
  s.stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Ids that were never handed out are ignored.
  s.stop(0);
  s.stop(-1);
  s.stop(1000);
}

TEST(SdlSound, WithoutADeviceItIsSilentButKnowsItsNames) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  {
    SdlSound s(kNames, testTones());
    EXPECT_FALSE(s.audioOpen());
    EXPECT_TRUE(s.has(kMusicName));
    EXPECT_FALSE(s.has("nope"));
    EXPECT_EQ(s.play(kMusicName, INT_MAX), -1);
    EXPECT_EQ(s.play("button", 1), -1);
    s.prepare();
    s.stop(1);
    s.stopAll();
  }
  std::string err = testing::internal::GetCapturedStderr();
  if (saved)
    ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
}  // namespace fh
