#include "shell/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <future>

namespace fh {
namespace {

int peakOf(const Pcm& p, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  to = std::min(to, p.samples.size());
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(p.samples[i])));
  return peak;
}

double dbfs(int peak) { return 20 * std::log10(peak / 32768.0); }

// The answers to taps and the house's actions: how long each lasts and the
// level of its peak. The effects peak at -6 dBFS; a steady hiss and the soft
// answers sit lower.
struct ActionSound {
  const char* name;
  double minSeconds, maxSeconds;
  double peakDb;
};

const ActionSound kActions[] = {
    {"refuse", 0.2, 0.4, -12},    {"locked", 0.2, 0.45, -6},    {"door_open", 0.8, 1.2, -6},
    {"hatch", 0.6, 1.0, -6},      {"front_door", 0.9, 1.2, -6}, {"glass", 0.3, 0.8, -6},
    {"stone_hit", 0.1, 0.4, -6},  {"spray", 0.45, 0.6, -10},    {"chain", 0.2, 0.5, -6},
    {"lid", 0.2, 0.6, -6},        {"wheel", 0.1, 0.2, -6},      {"unlock", 0.3, 0.8, -6},
    {"book", 0.3, 0.7, -6},       {"token", 0.2, 0.45, -9},     {"crank", 0.6, 0.8, -6},
    {"solved", 0.7, 0.9, -6},     {"not_yet", 0.4, 0.8, -10},   {"put_down", 0.1, 0.2, -12},
    {"page", 0.3, 0.6, -6},
};

TEST(SoundLibrary, NamesAreTheFiveTheGamePlaysThenTheAnswersAndActions) {
  std::vector<std::string> expected{kMusicName, "button", "Button", "object", "numtext"};
  for (const ActionSound& a : kActions) expected.push_back(a.name);
  EXPECT_EQ(soundNames(), expected);
}

TEST(SoundLibrary, ActionSoundsAreShortAtTheirLevelTheSameEveryTimeAndStartAndEndInSilence) {
  for (const ActionSound& a : kActions) {
    SCOPED_TRACE(a.name);
    const Pcm p = synthesize(a.name);
    ASSERT_EQ(p.rate, 44100);
    ASSERT_EQ(p.channels, 2);
    ASSERT_GT(p.samples.size(), 1000u);
    EXPECT_TRUE(synthesize(a.name).samples == p.samples);
    EXPECT_GE(p.seconds(), a.minSeconds);
    EXPECT_LE(p.seconds(), a.maxSeconds);
    const int peak = peakOf(p);
    EXPECT_NEAR(dbfs(peak), a.peakDb, 1.0);
    // No offset: the samples average out to (nearly) nothing.
    double sum = 0;
    for (int16_t s : p.samples) sum += s;
    EXPECT_LT(std::abs(sum / static_cast<double>(p.samples.size())), peak / 200.0);
    // No click at either end.
    const size_t ms = static_cast<size_t>(p.rate / 1000) * 2;
    EXPECT_LT(peakOf(p, 0, 2), 64);
    EXPECT_LT(peakOf(p, 0, ms / 4), peak / 8);
    EXPECT_LT(peakOf(p, p.samples.size() - ms), 64);
  }
}

TEST(SoundLibrary, UnknownNamesGiveNothing) {
  // Names are case-sensitive: only "button" and "Button" exist.
  std::string music = kMusicName;
  std::string shouted = music;
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::string name : {std::string(), std::string("BUTTON"), std::string("buttons"), shouted, music + " ",
                           std::string("Object"), std::string("numtext ")}) {
    Pcm p = synthesize(name);
    EXPECT_TRUE(p.samples.empty()) << '"' << name << '"';
    EXPECT_EQ(p.frames(), 0u) << name;
  }
}

TEST(SoundLibrary, EffectsAreShortSoftAndStartAndEndInSilence) {
  for (const char* name : {"button", "Button", "object", "numtext"}) {
    SCOPED_TRACE(name);
    Pcm p = synthesize(name);
    ASSERT_GT(p.rate, 0);
    ASSERT_EQ(p.channels, 2);
    ASSERT_EQ(p.samples.size() % 2, 0u);
    EXPECT_GT(p.seconds(), 0.03);
    EXPECT_LT(p.seconds(), 0.6);
    int peak = peakOf(p);
    EXPECT_LT(peak, 32767);
    EXPECT_NEAR(dbfs(peak), -6, 1.5);
    // No click: the first and last millisecond stay far below the peak.
    const size_t ms = static_cast<size_t>(p.rate / 1000) * 2;
    EXPECT_LT(peakOf(p, 0, 2), 64);
    EXPECT_LT(peakOf(p, 0, ms / 4), peak / 8);
    EXPECT_LT(peakOf(p, p.samples.size() - ms), 64);
  }
}

TEST(SoundLibrary, MenuAndArrowSoundsDiffer) {
  EXPECT_FALSE(synthesize("button").samples == synthesize("Button").samples);
}

TEST(SoundLibrary, EffectsAreTheSameEveryTime) {
  for (const char* name : {"button", "Button", "object", "numtext"})
    EXPECT_TRUE(synthesize(name).samples == synthesize(name).samples) << name;
}

// One test for the music, as it takes a few seconds to synthesise in a
// sanitizer build.
TEST(SoundLibrary, MusicIsAQuietSeamlessLoopThatIsTheSameEveryTime) {
  // Twice at once: the game synthesises on a worker thread.
  auto other = std::async(std::launch::async, [] { return synthesize(kMusicName); });
  const Pcm m = synthesize(kMusicName);
  EXPECT_TRUE(other.get().samples == m.samples);

  ASSERT_EQ(m.channels, 2);
  EXPECT_GE(m.seconds(), 30);
  EXPECT_LE(m.seconds(), 60);
  int peak = peakOf(m);
  EXPECT_LT(peak, 32767);
  EXPECT_NEAR(dbfs(peak), -12, 1.5);

  const long n = static_cast<long>(m.frames());
  ASSERT_GT(n, 1000);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    // Sample `f` of the loop played over and over.
    auto at = [&](long f) {
      return static_cast<int>(m.samples[static_cast<size_t>((f % n + n) % n) * 2 + static_cast<size_t>(c)]);
    };
    // The music sounds across the seam (so a badly joined loop would show) ...
    double energy = 0;
    for (long i = -441; i < 441; ++i) energy += at(i) * static_cast<double>(at(i));
    EXPECT_GT(std::sqrt(energy / 882), 100);
    // ... and the waveform bends no more sharply where the loop starts over
    // than it does just before and after: a kink or step there is a click.
    auto bend = [&](long i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    int around = 0;
    for (long i = 2; i < 64; ++i) around = std::max({around, bend(i), bend(n - i)});
    EXPECT_LE(bend(0), 2 * around + 8);
    EXPECT_LE(bend(n - 1), 2 * around + 8);
  }
}

}  // namespace
}  // namespace fh
