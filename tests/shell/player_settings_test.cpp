// The settings screen and the player's store "settings": every choice comes
// back in the next run, a broken or wrong-typed file gives the defaults with
// a line on stderr, the volumes reach the sound output, and nothing of it
// enters the save record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "effects/snow_effect.h"
#include "shell/player_prefs.h"
#include "shell/sound_library.h"
#include "game_fixture.h"

namespace fh::testing {
namespace {

namespace fs = std::filesystem;

using P = PlayerPrefs;

bool same(const P& a, const P& b) {
  return a.answers == b.answers && a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume &&
         a.textSize == b.textSize && a.reducedMotion == b.reducedMotion && a.fullscreen == b.fullscreen;
}

// A sound output that remembers the loudness it was given.
class VolumeSound : public SilentSound {
 public:
  VolumeSound(double* music, double* effects) : SilentSound(soundNames()), music_(music), effects_(effects) {}
  void setVolume(SoundKind k, double v) override { *(k == SoundKind::Music ? music_ : effects_) = v; }

 private:
  double *music_, *effects_;
};

fs::path freshDir(const char* name) {
  const fs::path d = fs::temp_directory_path() / (std::string("fh-settings-") + name + "-" +
                                                   std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(PlayerSettings, EachSettingComesBackInTheNextRun) {
  P large;
  large.textSize = P::TextSize::Large;
  P quiet;
  quiet.musicVolume = 0.3;
  quiet.effectsVolume = 0;
  P still;
  still.reducedMotion = true;
  P full;
  full.fullscreen = true;
  P silent;
  silent.answers = false;
  const P cases[] = {P{}, large, quiet, still, full, silent};
  const fs::path dir = freshDir("roundtrip");
  for (const P& p : cases) {
    {
      MyVar::reset_fun();
      HeadlessGame game(dir.string());
      game.start();
      ASSERT_TRUE(setPlayerPrefs(p));
    }
    MyVar::reset_fun();
    HeadlessGame next(dir.string());
    next.start();
    EXPECT_TRUE(same(playerPrefs(), p));
  }
  fs::remove_all(dir);
}

TEST(PlayerSettings, ABrokenOrWrongTypedFileGivesTheDefaultsAndSaysSo) {
  struct Case {
    const char* json;
    int lines;  // on stderr at start
  };
  const Case cases[] = {
      {"{\"musicVolume\": 0.5,", 1},  // cut short: the whole file is unreadable
      {"[1, 2]", 1},
      {R"({"musicVolume": "loud"})", 1},
      {R"({"effectsVolume": 1.5, "textSize": "huge"})", 2},
      {R"({"fullscreen": 1, "reducedMotion": "yes", "answers": null})", 3},
  };
  const fs::path dir = freshDir("broken");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::ofstream(dir / "settings.json", std::ios::trunc) << c.json;
    MyVar::reset_fun();
    HeadlessGame game(dir.string());
    ::testing::internal::CaptureStderr();
    game.start();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
    EXPECT_TRUE(same(playerPrefs(), P{}));
  }
  fs::remove_all(dir);
}

class SettingsScreen : public GameTest {
 protected:
  void SetUp() override {
    game.rt.setSoundOutput(std::make_unique<VolumeSound>(&music, &effects));
    GameTest::SetUp();
  }
  double music = -1, effects = -1;
};

// The volumes go to the sound output at start and with every step on the
// screen; the steps stop at 0 and 1.
TEST_F(SettingsScreen, TheVolumesReachTheSoundOutput) {
  EXPECT_EQ(music, 1);
  EXPECT_EQ(effects, 1);
  ok(std::string(kToMain) + "press root/menubtn\ntap GameMenu/settings_btn\n"
     "tap SettingsPanel/music_minus\ntap SettingsPanel/music_minus\ntap SettingsPanel/music_minus\n"
     "tap SettingsPanel/effects_minus\n"
     "expect text:SettingsPanel/music_value == 70%\nexpect text:SettingsPanel/effects_value == 90%\n");
  EXPECT_DOUBLE_EQ(music, 0.7);
  EXPECT_DOUBLE_EQ(effects, 0.9);
  for (int i = 0; i < 12; ++i) ok("tap SettingsPanel/effects_plus\n");
  EXPECT_DOUBLE_EQ(effects, 1);
  for (int i = 0; i < 12; ++i) ok("tap SettingsPanel/music_minus\n");
  EXPECT_DOUBLE_EQ(music, 0);
  ok("expect text:SettingsPanel/music_value == 0%\n");
  EXPECT_EQ(playerPrefs().musicVolume, 0);
}

// A run starts at the stored loudness.
TEST(PlayerSettings, TheStoredVolumesAreInForceFromTheStart) {
  MyVar::reset_fun();
  HeadlessGame game("");
  double m = -1, e = -1;
  game.rt.store(kPrefsStore).write("musicVolume", 0.4);
  game.rt.store(kPrefsStore).write("effectsVolume", 0.6);
  game.rt.setSoundOutput(std::make_unique<VolumeSound>(&m, &e));
  EXPECT_EQ(m, 1);
  game.start();
  EXPECT_DOUBLE_EQ(m, 0.4);
  EXPECT_DOUBLE_EQ(e, 0.6);
}

// Every switch of the screen, from the title menu and from the in-game menu;
// the clock stands still while the screen is open over the in-game menu.
TEST_F(SettingsScreen, TheSwitchesFlipTheirSettings) {
  ok("wait 6300\npress root/menubtn1\ntap TitleMenu/settings_btn\nexpect y:root/settings_pnl == 0\n"
     "tap SettingsPanel/text_value\ntap SettingsPanel/motion_value\ntap SettingsPanel/full_value\n"
     "tap SettingsPanel/answers_value\n"
     "expect text:SettingsPanel/text_value == Large\nexpect text:SettingsPanel/motion_value == On\n"
     "expect text:SettingsPanel/full_value == On\nexpect text:SettingsPanel/answers_value == Off\n"
     "tap SettingsPanel/close\nexpect y:root/settings_pnl == -700\n");
  P want;
  want.textSize = P::TextSize::Large;
  want.reducedMotion = true;
  want.fullscreen = true;
  want.answers = false;
  EXPECT_TRUE(same(playerPrefs(), want));
  EXPECT_TRUE(largeText());
  EXPECT_TRUE(reducedMotion());

  ok("tap TitleMenu/close\ntap root/play_btn\ntap root/next_btn\nwait 2000\n");
  const int counted = root().timerunss;
  ok("press root/menubtn\ntap GameMenu/settings_btn\nwait 3000\n"
     "tap SettingsPanel/text_value\ntap SettingsPanel/answers_value\n"
     "expect text:SettingsPanel/answers_value == On\n");
  EXPECT_EQ(root().timerunss, counted);
  EXPECT_FALSE(largeText());
  // The pause menu's own switch shows what the screen chose.
  ok("tap SettingsPanel/close\nexpect text:GameMenu/answers_btn == \"Answers to taps: on\"\n"
     "tap GameMenu/close\nwait 2000\n");
  EXPECT_GT(root().timerunss, counted);
}

// The save record keeps exactly its keys whatever the settings are, and the
// settings store holds none of them.
TEST_F(SettingsScreen, TheSaveRecordsKeysAreUnchanged) {
  ok(std::string(kToMain) + "press root/menubtn\ntap GameMenu/hm_btn\n");
  std::set<std::string> before;
  for (auto& [k, v] : store().data().items()) before.insert(k);
  ASSERT_FALSE(before.empty());
  ok("tap root/loadbtn\npress root/menubtn\ntap GameMenu/settings_btn\n"
     "tap SettingsPanel/music_minus\ntap SettingsPanel/text_value\ntap SettingsPanel/motion_value\n"
     "tap SettingsPanel/full_value\ntap SettingsPanel/answers_value\ntap SettingsPanel/close\n"
     "tap GameMenu/hm_btn\n");
  std::set<std::string> after;
  for (auto& [k, v] : store().data().items()) after.insert(k);
  EXPECT_EQ(after, before);
  for (auto& [k, v] : game.rt.store(kPrefsStore).data().items()) EXPECT_EQ(before.count(k), 0u) << k;
}

// Reduced motion thins the title's snow to half its layers; the hidden
// flakes go on falling, so the snow's timing is the same either way.
TEST_F(SettingsScreen, ReducedMotionThinsTheSnow) {
  ok("wait 6300\n");
  auto* snow = dynamic_cast<SnowEffect*>(root().child("snow").childAt(0));
  ASSERT_NE(snow, nullptr);
  auto visibleLayers = [&] {
    int n = 0;
    for (int d = 0; d < SnowEffect::kLayers; ++d) n += snow->layer(d)->visible() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(visibleLayers(), SnowEffect::kLayers);
  P p;
  p.reducedMotion = true;
  setPlayerPrefs(p);
  ok("wait 100\n");
  EXPECT_EQ(visibleLayers(), SnowEffect::kLayers / 2);
  const float y0 = snow->layer(1)->sprites()[0].y, y2 = snow->layer(2)->sprites()[0].y;
  ok("wait 100\n");
  EXPECT_NE(snow->layer(1)->sprites()[0].y, y0);  // hidden, still falling
  EXPECT_NE(snow->layer(2)->sprites()[0].y, y2);
  setPlayerPrefs(P{});
  ok("wait 100\n");
  EXPECT_EQ(visibleLayers(), SnowEffect::kLayers);
}

// Reduced motion leaves out the glow behind a find; the find arrives in the
// bar at the same moment either way.
TEST_F(SettingsScreen, ReducedMotionHidesTheArrivalGlowNotItsTime) {
  ok(kToMain);
  auto arrival = [&](int item) {
    root().subtakeInv(item);
    const double start = game.rt.now();
    ok("wait 100\n");
    const bool glow = root().child("drops").visible();
    while (game.rt.stage().inputLocked() && game.rt.now() - start < 10000) ok("wait 10\n");
    return std::pair{glow, game.rt.now() - start};
  };
  const auto [glowOn, msOn] = arrival(3);
  P still;
  still.reducedMotion = true;
  setPlayerPrefs(still);
  const auto [glowOff, msOff] = arrival(4);
  EXPECT_TRUE(glowOn);
  EXPECT_FALSE(glowOff);
  EXPECT_EQ(msOn, msOff);
  EXPECT_LT(msOn, 10000);
}

}  // namespace
}  // namespace fh::testing
