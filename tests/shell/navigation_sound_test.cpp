// Scene navigation cases a script cannot set up, and the sound rules.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "shell/player_prefs.h"

namespace fh::testing {
namespace {

using Navigation = GameTest;
using Sound = GameTest;

// A save of a game last seen in "f1", as Continue finds it after a restart.
void storeSaveIn(KeyValueStore& so, int frame) {
  so.write("lastFrame", frame);
  so.write("timerunss", 30);
  so.write("score", 210);
  so.write("array", nlohmann::json::array());
}

TEST_F(Navigation, UpDoesNothingBeforeMainHasBeenEnteredInThisRun) {
  storeSaveIn(store(), 5);
  // With answers to taps on, the arrow that would lead nowhere is not shown.
  ok("wait 6300\ntap root/loadbtn\nexpect label:root == f1\nexpect visible:root/Up_btn == false\n"
     "tap root/Left_btn\ntap root/Left_btn\nexpect label:root == f1\nexpect visible:root/Up_btn == true\n");
  // The house's old silence: shown, and a tap on it stays put.
  setPlayerPrefs(PlayerPrefs{.answers = false});
  MyVar::reset_fun();
  root().Ustr.clear();
  root().gotoAndStop("playpage");
  storeSaveIn(store(), 5);
  ok("tap root/loadbtn\nexpect label:root == f1\n"
     "expect visible:root/Up_btn == true\n"
     "tap root/Up_btn\nexpect label:root == f1\nexpect played == bgSound,Button\n"
     "tap root/Left_btn\nexpect label:root == main\n"
     "tap root/Left_btn\ntap root/Up_btn\nexpect label:root == f2\n");
}

TEST_F(Navigation, EveryEntryStoresItsFrameAtOnce) {
  ok(kToMain);
  EXPECT_EQ(store().read("lastFrame")->get<int>(), 4);
  root().gotoAndStop("f6");
  EXPECT_EQ(MyVar::lastFrame, 10);
  EXPECT_EQ(store().read("lastFrame")->get<int>(), 10);
  ok("expect visible:root/Right_btn == false\nexpect root:Tstr == main\n"
     "tap root/Left_btn\nexpect label:root == main\n");
}

TEST_F(Navigation, MainWithACloseUpOpenLeavesTheArrowsAlone) {
  ok(kToMain);
  ok("tap root/Right_btn\n");  // f4: Up shown
  MyVar::TopCount = 2;
  root().findChild("Left_btn")->setVisible(false);
  root().findChild("Right_btn")->setVisible(false);
  root().gotoAndStop("main");
  EXPECT_FALSE(root().findChild("Left_btn")->visible());
  // The close-up it reopens hides Up too: it would leave the room with the close-up open.
  EXPECT_FALSE(root().findChild("Up_btn")->visible());
  EXPECT_EQ(root().Tstr, "f1");  // the targets are stored either way
}

// The root's Down_btn is hidden by every scene entry, the first of a game too:
// continued into the parlour with its safe open, only the close-up's own back shows.
TEST_F(Navigation, ContinueIntoAnOpenCloseUpShowsOnlyItsOwnBackButton) {
  storeSaveIn(store(), 4);
  store().write("TopCount", 2);
  ok("wait 6300\ntap root/loadbtn\nexpect label:root == main\nexpect flag:TopCount == 2\n"
     "expect visible:root/Down_btn == false\nexpect visible:Symbol265_112/Down_btn == true\n"
     "tap Symbol265_112/Down_btn\nexpect flag:TopCount == 0\nexpect visible:root/Left_btn == true\n");
}

TEST_F(Sound, MutedEffectsDoNotPlayAndTheMusicWaitsForAGame) {
  ok(kToMain);
  EXPECT_EQ(played(), std::vector<std::string>{});  // the driver already took bgSound
  ok("press root/menubtn\ntap GameMenu/bg_snd\n"
     "expect frame:GameMenu/bg_snd == 2\nexpect root:ef_mut == true\n"
     "tap GameMenu/close\n"
     "tap root/Right_btn\nexpect played == button\n");  // only the first menu sound
  // Back from the background with sound off: no music.
  ok("app deactivate\napp activate\nexpect played == -\n");
  ok("press root/menubtn\ntap GameMenu/bg_snd\nexpect frame:GameMenu/bg_snd == 1\n"
     "expect played == bgSound\n");
}

TEST_F(Sound, ActivationRestartsTheMusicOnlyWhileAGameRuns) {
  ok(kToMain);
  ok("app deactivate\nexpect root:timedeactive == true\n"
     "wait 3000\nexpect root:timerunss == 0\n"
     "app activate\nexpect played == bgSound\n"
     "press root/menubtn\ntap GameMenu/hm_btn\nexpect played == button,button\n"
     "app deactivate\napp activate\nexpect played == -\n");
}

TEST_F(Sound, TheTitleToggleBeforeTheFirstGame) {
  ok("wait 6300\npress root/menubtn1\n"
     "expect frame:TitleMenu/bg_snd == 2\n"
     "tap TitleMenu/bg_snd\nexpect root:ef_mut == true\nexpect frame:TitleMenu/bg_snd == 2\n"
     "tap TitleMenu/bg_snd\nexpect root:ef_mut == true\n"
     "tap TitleMenu/close\n"
     "tap root/play_btn\ntap root/next_btn\nexpect root:ef_mut == false\nexpect played == bgSound\n");
}

TEST_F(Sound, AfterHomeTheTitleToggleWorksBothWays) {
  ok(kToMain);
  ok("press root/menubtn\ntap GameMenu/hm_btn\nexpect played == button,button\n"
     "press root/menubtn1\nexpect frame:TitleMenu/bg_snd == 1\n"
     "tap TitleMenu/bg_snd\nexpect frame:TitleMenu/bg_snd == 2\nexpect played == -\n"
     "tap TitleMenu/bg_snd\nexpect frame:TitleMenu/bg_snd == 1\nexpect played == bgSound\n");
}

}  // namespace
}  // namespace fh::testing
