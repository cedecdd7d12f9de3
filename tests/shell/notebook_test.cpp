// The notebook of clues: it holds what the player has been shown and nothing
// else, opens by its button and N, takes no tap while closed, never reaches
// the save and starts empty with every new game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/text_field.h"
#include "game_fixture.h"
#include "shell/notebook.h"
#include "shell/player_prefs.h"

namespace fh {
namespace {

class Notebook : public testing::GameTest {
 protected:
  std::string pageCount() {
    auto* t = root().findAs<TextField>("notebook/count");
    return t ? t->text() : "(closed)";
  }
  // A readable item arrives in the bar as a found object does.
  void give(int id) {
    root().subtakeInv(id);
    ok("wait 2500\n");
  }
};

TEST_F(Notebook, TheWholeWalkthroughLeavesEveryClueItShowedInTheNotebook) {
  std::ifstream f(std::string(FH_TEST_SCRIPT_DIR) + "/walkthrough.fhs");
  std::stringstream walk;
  walk << f.rdbuf();
  ok(walk.str());
  ok("expect label:root == finalpages\n");
  // The walk never reads the green notebook nor the old letter, opens no
  // kitchen cupboard and solves neither optional board: those stay out.
  EXPECT_EQ(notebookKeys(),
            "safe_mirror,safe_note,safe_bricks,chest_roller,cabinet_post,bedroom_route,tile_goal,"
            "seven_goal");
}

// Each clue comes in when its picture is first on screen, not before: the
// flag that would bring it back after Continue is still unset.
TEST_F(Notebook, AClueIsNotedTheMomentItIsShownAndNotBefore) {
  struct Case {
    ClueId clue;
    const char* before;  // up to just before the clue shows
    const char* shows;   // the step that shows it
  } cases[] = {
      {ClueId::BedroomRoute, "goto f3\nwait 200\n", "tap Symbol272_478/m5\nwait 200\n"},
      {ClueId::TileGoal, "goto f1\nwait 200\ntap Symbol268_314/m1\nwait 200\n",
       "tap hiSymbol9_330/w2\nwait 300\n"},
      {ClueId::SevenGoal, "goto f3\nwait 200\ntap Symbol272_478/m4\nwait 200\n",
       "tap vhiSymbol4_502/w2\nwait 300\n"},
  };
  ok(kToMain);
  for (const Case& c : cases) {
    SCOPED_TRACE(clueRow(c.clue).key);
    MyVar::reset_fun();
    root().resetvaribl();
    ok(std::string(c.before));
    EXPECT_FALSE(clueSeen(c.clue));
    ok(std::string(c.shows));
    EXPECT_TRUE(clueSeen(c.clue));
    EXPECT_FALSE(*clueRow(c.clue).flag) << "noted from the screen, not from its flag";
  }
}

TEST_F(Notebook, AReadableItemsPageCountsOnlyOnceItIsOpened) {
  ok(kToMain);
  give(29);
  give(23);
  EXPECT_EQ(notebookKeys(), "-") << "carried is not read";
  ok("press root/pannals/content/md29\nwait 100\n");
  EXPECT_EQ(notebookKeys(), "star_letter");
  ok("press root/panel/btn\nwait 100\npress root/pannals/content/md23\nwait 100\n");
  EXPECT_EQ(notebookKeys(), "hall_route,star_letter");
}

TEST_F(Notebook, OpensAndClosesByItsButtonAndByN_AndPagesThroughWhatItHolds) {
  ok(kToMain);
  ok("wait 500\n");
  EXPECT_FALSE(notebookOpen());
  ok("tap root/notebook/btn\n");
  EXPECT_TRUE(notebookOpen());
  EXPECT_EQ(pageCount(), "") << "empty, it says so and counts no pages";
  ok("tap root/notebook/close\n");
  EXPECT_FALSE(notebookOpen());
  ok("key n\n");
  EXPECT_TRUE(notebookOpen());
  ok("key n\n");
  EXPECT_FALSE(notebookOpen());
  // Not under the pause menu.
  ok("press root/menubtn\nkey n\n");
  EXPECT_FALSE(notebookOpen());
  ok("tap GameMenu/close\n");

  noteClue(ClueId::StarScrap2);
  noteClue(ClueId::StarScrap3);
  ok("key n\n");
  EXPECT_EQ(pageCount(), "Page 2 of 2") << "it opens on the last clue found";
  ok("tap root/notebook/prev\n");
  EXPECT_EQ(pageCount(), "Page 1 of 2");
  EXPECT_FALSE(root().findChild("notebook/prev")->visible());
  ok("tap root/notebook/next\n");
  EXPECT_EQ(pageCount(), "Page 2 of 2");
  // Open, it covers the scene: a tap on the parlour's spot opens nothing.
  ok("tap Symbol266_113/m1\nwait 200\n");
  EXPECT_EQ(MyVar::TopCount, 0);
  ok("tap root/notebook/close\n");
  // Its pages never count as the clue being shown again elsewhere.
  EXPECT_EQ(notebookKeys(), "star_scrap2,star_scrap3");
}

TEST_F(Notebook, ClosedItTakesNoTapMeantForTheSceneAndItsButtonCoversNothingArmed) {
  ok(kToMain);
  ok("wait 500\ntap Symbol266_113/m1\nwait 200\n");
  EXPECT_EQ(MyVar::TopCount, 1) << "the close-up opened through the closed notebook";
  ok("tap Symbol265_112/Down_btn\nwait 100\n");
  for (const char* room : {"main", "f1", "f2", "f3", "f4", "f5", "f6"}) {
    SCOPED_TRACE(room);
    ok(std::string("goto ") + room + "\nwait 200\n");
    Clip* btn = root().findChild("notebook/btn");
    ASSERT_NE(btn, nullptr);
    btn->setVisible(false);
    for (Point p : {Point{250, 34}, Point{226, 34}, Point{274, 34}, Point{250, 10}, Point{250, 58}})
      EXPECT_FALSE(game.rt.stage().handCursorAt(p)) << p.x << "," << p.y;
    btn->setVisible(true);
  }
}

TEST_F(Notebook, NeverInTheSaveEmptiedByNewGameKeptByContinue) {
  ok(kToMain);
  root().saveFun();
  const nlohmann::json before = store().data();
  ok("goto f3\nwait 200\ntap Symbol272_478/m5\nwait 200\ntap Symbol271_477/Down_btn\nwait 100\n");
  noteClue(ClueId::StarScrap3);
  EXPECT_EQ(notebookKeys(), "bedroom_route,star_scrap3");
  root().saveFun();
  nlohmann::json after = store().data();
  // The save holds the same keys; only where the player stands and the time differ.
  std::vector<std::string> k1, k2;
  for (auto& [k, v] : before.items()) k1.push_back(k);
  for (auto& [k, v] : after.items()) k2.push_back(k);
  EXPECT_EQ(k1, k2);

  ok("press root/menubtn\ntap GameMenu/hm_btn\ntap root/loadbtn\nwait 200\n");
  EXPECT_EQ(notebookKeys(), "bedroom_route,star_scrap3") << "Continue in the same run";

  ok("press root/menubtn\ntap GameMenu/hm_btn\ntap root/play_btn\ntap NewGameDialog/yes\ntap root/next_btn\nwait 200\n");
  EXPECT_EQ(notebookKeys(), "-") << "a new game starts an empty notebook";
}

TEST_F(Notebook, AfterARestartContinueBringsBackWhatTheFlagsAndTheBarSay) {
  ok(kToMain);
  give(29);
  MyVar::towel_hit = true;
  ok("press root/menubtn\ntap GameMenu/hm_btn\n");
  root().cluesNoted.clear();  // all that a new run of the program remembers is the save
  ok("tap root/loadbtn\nwait 200\n");
  EXPECT_EQ(notebookKeys(), "safe_mirror,star_letter");
}

}  // namespace
}  // namespace fh

namespace fh::testing {
namespace {

using NotebookText = GameTest;

// The settings' large text makes the notebook's words a quarter bigger.
TEST_F(NotebookText, FollowsTheTextSize) {
  ok(std::string(kToMain) + "wait 500\ntap root/notebook/btn\nwait 200\n");
  const double normal = root().findAs<TextField>("notebook/title")->style().size;
  ok("tap root/notebook/close\nwait 200\n");
  PlayerPrefs p = playerPrefs();
  p.textSize = PlayerPrefs::TextSize::Large;
  ASSERT_TRUE(setPlayerPrefs(p));
  ok("tap root/notebook/btn\nwait 200\n");
  EXPECT_DOUBLE_EQ(root().findAs<TextField>("notebook/title")->style().size, normal * 1.25);
}

}  // namespace
}  // namespace fh::testing
