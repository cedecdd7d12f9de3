// The screens of the game and the flow between them, played headless.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/text_field.h"
#include "game_fixture.h"

namespace fh::testing {
namespace {

using ScreenFlow = GameTest;

// Every field is dirtied by hand so that the reset has something to undo. Going Home first writes
// a save, which is why New Game asks through NewGameDialog and the script has to tap yes.
TEST_F(ScreenFlow, NewGameResetsProgressWhateverThePreviousGameLeft) {
  ok(kToMain);
  MyVar::knife_taken = true;
  MyVar::TopCount = 3;
  MyVar::total = 12;
  root().array = {4, 2};
  ok("press root/menubtn\ntap GameMenu/hm_btn\n"
     "expect label:root == playpage\n"
     "expect visible:root/loadbtn == true\n"
     "press root/play_btn\n"
     "tap NewGameDialog/yes\n");
  EXPECT_FALSE(MyVar::knife_taken);
  EXPECT_EQ(MyVar::TopCount, 0);
  EXPECT_EQ(MyVar::lastFrame, 0);
  // The total goes back to 40, not to zero: it is a starting value, and the 12 set above must not
  // survive.
  EXPECT_EQ(MyVar::total, 40);
  EXPECT_TRUE(root().array.empty());
  EXPECT_FALSE(root().once);
  // The save is gone at once, in memory and on the device.
  EXPECT_EQ(store().size(), 0u);
  EXPECT_EQ(root().currentLabel(), "instrcutionpage");
}

TEST_F(ScreenFlow, ContinueRestoresTheGameSavedAtHome) {
  ok(kToMain);
  ok("wait 3000\ntap root/Right_btn\n");  // to "f4"
  // These are set by hand after the walk, so only a record written by Home can bring them back
  // once they are overwritten below.
  MyVar::knife_taken = true;
  MyVar::IconCount2 = 2;
  root().array = {9, 4};
  ok("press root/menubtn\ntap GameMenu/hm_btn\n");
  // Things change after the save; Continue brings back the saved state.
  MyVar::knife_taken = false;
  root().score = 0;
  root().array.clear();
  ok("release root/loadbtn\nexpect label:root == playpage\n"  // Continue acts on the click
     "tap root/loadbtn\n"
     "expect label:root == f4\n"
     "expect root:once == true\n"
     "expect root:score == 21\n"
     "expect inventory == 9,4\n"
     // The clock and the countdown show the restored time at once, and count on from it.
     "expect text:root/timer_txt == \"00:03\"\nexpect text:root/txt1 == 477\n");
  EXPECT_TRUE(MyVar::knife_taken);
  EXPECT_EQ(MyVar::IconCount2, 2);
  // One more second moves all three together: the countdown is 480 less the seconds played (480 -
  // 3 = 477, then 476) and the score is 7 a second (3 * 7 = 21, then 28).
  ok("wait 1000\nexpect text:root/timer_txt == \"00:04\"\nexpect text:root/txt1 == 476\n"
     "expect root:score == 28\n");
}

TEST_F(ScreenFlow, HomeSavesEvenWhenNothingChangedAndPlayAgainClearsTheSave) {
  ok(kToMain);
  ok("press root/menubtn\ntap GameMenu/hm_btn\n");
  ASSERT_TRUE(store().has("lastFrame"));
  // The record keeps the root's frame number, not its label; 4 is the frame labelled main, where
  // Continue lands below.
  EXPECT_EQ(store().read("lastFrame")->get<int>(), 4);
  ok("tap root/loadbtn\nexpect label:root == main\n");
  // The jump skips the rest of the game, so the score is planted here for total_txt to show.
  root().score = 140;
  root().gotoAndStop("finalpages");
  ok("expect label:root == finalpages\n"
     "expect text:root/total_txt == 140\n"
     "expect root:gametimeStart == false\n"
     "expect root:gameStatus == true\n"
     "expect visible:root/nMc == false\n"
     "wait 2000\nexpect root:timerunss == 0\n"
     "press root/again_btn\n"
     "expect label:root == playpage\n"
     "expect visible:root/loadbtn == false\n");
  EXPECT_EQ(store().size(), 0u);
  EXPECT_EQ(root().score, 0);
}

TEST_F(ScreenFlow, MuteIsClearedByNextNotByPlay) {
  ok(kToMain);
  root().ef_mut = true;
  ok("press root/menubtn\ntap GameMenu/hm_btn\npress root/play_btn\ntap NewGameDialog/yes\n");
  // Home, the play button and the dialog's yes have all run by now, and the mute has outlived
  // them.
  EXPECT_TRUE(root().ef_mut);
  ok("press root/next_btn\n");
  EXPECT_FALSE(root().ef_mut);
}

TEST_F(ScreenFlow, TheInputLockIsOneSwitch) {
  ok("wait 6300\n");
  root().DisabledFunc();
  // The second call must not stack: a lock that counted would still be held after the single
  // EnabledFunc below, and the last tap would go nowhere.
  root().DisabledFunc();
  ok("tap root/play_btn\nexpect label:root == playpage\n");
  root().EnabledFunc();
  ok("tap root/play_btn\nexpect label:root == instrcutionpage\n");
}

TEST_F(ScreenFlow, ContinueIsOfferedOnlyForASaveWithALastFrame) {
  struct Case {
    const char* json;
    bool offered;
  };
  const Case cases[] = {
      {R"({})", false},
      {R"({"score": 7})", false},
      {R"({"lastFrame": 0})", false},
      {R"({"lastFrame": "5"})", false},
      {R"({"lastFrame": 5, "array": []})", true},
  };
  for (const auto& c : cases) {
    // MyVar's fields are static and outlive each HeadlessGame, so every case has to start by
    // clearing them.
    MyVar::reset_fun();
    HeadlessGame g("");
    // The record goes in before start(), because the title decides about Continue on arrival. An
    // empty object writes no key at all.
    auto& so = g.rt.store("fernhollow");
    const nlohmann::json parsed = nlohmann::json::parse(c.json);
    for (auto it = parsed.begin(); it != parsed.end(); ++it) so.write(it.key(), *it);
    g.start();
    // The title comes up at 5400 + 800 = 6200 ms, so 6300 is just past it.
    g.rt.advance(6300);
    EXPECT_EQ(g.rt.stage().root()->findChild("loadbtn")->visible(), c.offered) << c.json;
  }
}

}  // namespace
}  // namespace fh::testing

namespace fh::testing {
namespace {

// An ad network that always has a full-screen ad ready.
struct ReadyAds : NoAds {
  std::vector<std::string> log;
  void requestFullScreen(const std::string&) override { log.push_back("request"); }
  bool showFullScreen() override {
    log.push_back("show");
    return true;
  }
  void disposeFullScreen() override { log.push_back("dispose"); }
};

TEST(LoaderAd, WithAnAdReadyTheTitleStillFollows800msAfterTheAdStep) {
  MyVar::reset_fun();
  HeadlessGame g("");
  auto ads = std::make_unique<ReadyAds>();
  // The pointer is taken before the move, since the test still reads the log after the game owns
  // the object.
  ReadyAds* a = ads.get();
  // Installed before start() so that the log misses none of the calls.
  g.rt.setAds(std::move(ads));
  g.start();
  g.rt.advance(5400);  // the loader's frame 134
  Ads& root = *Ads::instance();
  EXPECT_TRUE(root.adStatus);
  EXPECT_TRUE(root.LoaderAdShow);
  g.rt.advance(800);
  EXPECT_EQ(root.currentLabel(), "playpage");
  EXPECT_FALSE(root.adStatus);  // the title disposes it and asks for the next one
  // The whole sequence is compared, so a second show, a missing dispose or a changed order fails
  // too.
  EXPECT_EQ(a->log, (std::vector<std::string>{"request", "request", "show", "dispose", "request"}));
}

}  // namespace
}  // namespace fh::testing
