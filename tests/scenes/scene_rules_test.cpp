// The rules of the rooms: which spots are armed and which have retired, what
// opening and leaving a close-up does to the arrows and the stacking, and
// what a saved close-up does when the game is continued.
#include <gtest/gtest.h>

#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

class SceneRules : public HouseTest {
 protected:
  Spot& spot(const std::string& cls, int k) { return dynamic_cast<SceneController*>(live(cls))->spot(k); }
  bool armed(const std::string& cls, int k) {
    return spot(cls, k).hasListener(EventType::Click, "m" + std::to_string(k) + "_fun1") &&
           spot(cls, k).buttonMode();
  }
  Clip& wrapperBack() { return *live("Symbol266_113")->parent()->findChild("Down_btn"); }
};

TEST_F(SceneRules, ANewGameArmsEverySpotButTheAttic) {
  for (const SceneRow& s : sceneRows()) {
    enter(s.label);
    for (int k = 1; k <= int(s.spots.size()); ++k) {
      const bool attic = std::string(s.label) == "f1" && k == 5;
      EXPECT_EQ(armed(s.controller, k), !attic) << s.label << " m" << k;
    }
  }
}

// Every spot's look in its room takes the tap itself (nothing covers it) and
// opens its own close-up.
TEST_F(SceneRules, ATapOnEverySpotOpensItsClose_up) {
  MyVar::chain_hit = true;  // the attic spot arms once the hatch is down
  for (const SceneRow& s : sceneRows()) {
    for (int k = 1; k <= int(s.spots.size()); ++k) {
      enter(s.label);
      ok("tap " + std::string(s.controller) + "/m" + std::to_string(k));
      settle(100);
      EXPECT_EQ(MyVar::TopCount, k) << s.label << " m" << k;
    }
  }
}

TEST_F(SceneRules, FlagsRetireSpotsAlsoFromOtherScenes) {
  struct Case {
    Flag flag;
    const char* cls;
    int spot;
  };
  const Case cases[] = {{&MyVar::click1, "Symbol266_113", 1},  {&MyVar::num1836, "Symbol268_314", 9},
                        {&MyVar::num362, "Symbol272_478", 5},  {&MyVar::leafdone, "Symbol278_575", 5},
                        {&MyVar::star2_taken, "Symbol270_447", 3}, {&MyVar::star2_taken, "Symbol276_554", 3},
                        {&MyVar::knife_taken, "Symbol266_113", 3}, {&MyVar::knife_taken, "Symbol266_113", 4}};
  for (const Case& c : cases) {
    MyVar::reset_fun();
    *c.flag = true;
    for (const SceneRow& s : sceneRows())
      if (s.controller == std::string(c.cls)) enter(s.label);
    EXPECT_FALSE(armed(c.cls, c.spot)) << c.cls << " m" << c.spot;
    EXPECT_FALSE(spot(c.cls, c.spot).buttonMode());
    // A tap on a retired spot opens nothing.
    tap(c.cls, "m" + std::to_string(c.spot));
    settle(100);
    EXPECT_EQ(MyVar::TopCount, 0);
  }
}

TEST_F(SceneRules, TheStudyDeskNeedsBothTheKeyAndTheKnifeTaken) {
  const std::pair<bool, bool> cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (auto [key, knife] : cases) {
    MyVar::finalkey_taken = key;
    MyVar::knife1_taken = knife;
    enter("f2");
    EXPECT_EQ(armed("Symbol270_447", 1), !(key && knife)) << key << knife;
  }
}

TEST_F(SceneRules, TheAtticSpotWaitsForTheChainThenArmsAtOnce) {
  enter("f1");
  tap("Symbol268_314", "m5");
  settle(100);
  EXPECT_EQ(MyVar::TopCount, 0);
  EXPECT_FALSE(spot("Symbol268_314", 5).buttonMode());
  give(8);
  use(8, "hiSymbol5_324");
  EXPECT_TRUE(MyVar::chain_hit);
  EXPECT_TRUE(armed("Symbol268_314", 5));  // without leaving the room
  tap("Symbol268_314", "m5");
  settle(100);
  EXPECT_EQ(MyVar::TopCount, 5);
  MyVar::cloth_taken = true;
  tap("Symbol267_313", "Down_btn");
  EXPECT_FALSE(armed("Symbol268_314", 5));
}

TEST_F(SceneRules, OpeningTakesTenMillisecondsAndHidesTheArrows) {
  enter("f1");
  Clip& m2 = spot("Symbol268_314", 2);
  tap("Symbol268_314", "m2");
  // Raised at once, still on its room look, arrows still there.
  Clip* ctl = live("Symbol268_314");
  EXPECT_EQ(ctl->childIndex(&m2), int(ctl->numChildren()) - 1);
  EXPECT_EQ(m2.currentFrame(), 1);
  EXPECT_TRUE(MyVar::HitClip);
  EXPECT_TRUE(root().findChild("Left_btn")->visible());
  settle(34);
  EXPECT_EQ(m2.currentFrame(), 2);
  EXPECT_EQ(MyVar::TopCount, 2);
  EXPECT_FALSE(root().findChild("Left_btn")->visible());
  EXPECT_FALSE(root().findChild("Right_btn")->visible());
  // Up would leave the hall with the close-up still recorded as open.
  EXPECT_FALSE(root().findChild("Up_btn")->visible());
  EXPECT_TRUE(ctl->parent()->findChild("Down_btn")->visible());
  tap("Symbol267_313", "Down_btn");
  EXPECT_EQ(MyVar::TopCount, 0);
  EXPECT_FALSE(MyVar::HitClip);
  EXPECT_TRUE(root().findChild("Left_btn")->visible());
  EXPECT_TRUE(root().findChild("Up_btn")->visible());
  EXPECT_FALSE(ctl->parent()->findChild("Down_btn")->visible());
}

TEST_F(SceneRules, LeavingAClose_upRestoresTheStackingAndShowsRightInTheCellar) {
  enter("f5");
  Clip* ctl = live("Symbol276_554");
  std::vector<int> before;
  for (int k = 1; k <= 3; ++k) before.push_back(ctl->childIndex(&spot("Symbol276_554", k)));
  EXPECT_FALSE(root().findChild("Right_btn")->visible());
  tap("Symbol276_554", "m1");
  settle(100);
  tap("Symbol275_553", "Down_btn");
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(ctl->childIndex(&spot("Symbol276_554", k)), before[size_t(k - 1)]);
    EXPECT_EQ(spot("Symbol276_554", k).currentFrame(), 1);
  }
  EXPECT_TRUE(root().findChild("Right_btn")->visible());
  EXPECT_FALSE(root().findChild("Up_btn")->visible());  // the cellar never shows it
  ok("press root/Right_btn");
  EXPECT_EQ(root().currentLabel(), "f4");
}

TEST_F(SceneRules, ContinueReopensTheSavedClose_up) {
  enter("main");
  tap("Symbol266_113", "m6");
  settle(100);
  // Back on the title with nothing in memory: Continue restores the close-up.
  saveAndContinue();
  ASSERT_EQ(root().currentLabel(), "main");
  EXPECT_EQ(MyVar::TopCount, 6);
  EXPECT_EQ(spot("Symbol266_113", 6).currentFrame(), 2);
  EXPECT_FALSE(root().findChild("Left_btn")->visible());
  EXPECT_FALSE(root().findChild("Right_btn")->visible());
  EXPECT_TRUE(wrapperBack().visible());
  tap("Symbol265_112", "Down_btn");
  for (int k = 1; k <= 7; ++k) EXPECT_TRUE(armed("Symbol266_113", k)) << "m" << k;
  EXPECT_TRUE(root().findChild("Left_btn")->visible());
}

TEST_F(SceneRules, ASpotNumberBeyondTheSceneOpensNothing) {
  enter("f4", 7);
  EXPECT_EQ(MyVar::TopCount, 0);
  EXPECT_TRUE(root().findChild("Left_btn")->visible());
  EXPECT_FALSE(live("Symbol273_542")->findChild("Down_btn")->visible());
  EXPECT_EQ(spot("Symbol274_543", 1).currentFrame(), 1);
}

TEST_F(SceneRules, RoomPickUpsAreTakenOnce) {
  enter("f6");
  take("Symbol278_575", "lock1");
  take("Symbol278_575", "paper2");
  EXPECT_TRUE(held(28));
  EXPECT_TRUE(held(33));
  enter("f6");
  EXPECT_FALSE(live("Symbol278_575")->findChild("lock1")->visible());
  EXPECT_FALSE(live("Symbol278_575")->findChild("paper2")->visible());
}

}  // namespace
}  // namespace fh::testing
