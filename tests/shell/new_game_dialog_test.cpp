// Play over a saved game asks first. Only New game deletes the save (and
// does all Play did); Continue is the title's Continue; the way back changes
// nothing. Without a save Play acts at once.
#include <gtest/gtest.h>

#include <sstream>
#include <nlohmann/json.hpp>

#include "game_fixture.h"

namespace fh::testing {
namespace {

class NewGameDialog : public GameTest {
 protected:
  // A game with some progress, saved by Home: the title offers Continue.
  void savedGame() {
    ok(kToMain);
    ok("wait 2000\ntap root/Right_btn\n");
    MyVar::knife_taken = true;
    MyVar::IconCount2 = 2;
    root().array = {9, 4};
    ok("press root/menubtn\ntap GameMenu/hm_btn\nexpect label:root == playpage\n"
       "expect visible:root/loadbtn == true\n");
  }
  // Everything a restore sets: the progress, the bar, the clock, the scene.
  std::string state() {
    std::ostringstream s;
#define FH_DUMP(type, name, def) s << #name << '=' << MyVar::name << ' ';
    FH_MYVAR_ALL(FH_DUMP)
#undef FH_DUMP
    for (int id : root().array) s << id << ',';
    s << ' ' << root().timerunss << ' ' << root().score << ' ' << root().timeCnt << ' '
      << root().once << root().gametimeStart << ' ' << root().currentLabel();
    return s.str();
  }
  double dialogY() { return root().child("newgame_dlg").y(); }
};

TEST_F(NewGameDialog, TheWayBackKeepsTheSave) {
  savedGame();
  const std::string saved = store().data().dump();
  const std::string before = state();
  for (const char* back : {"NewGameDialog/no", "NewGameDialog/close"}) {
    SCOPED_TRACE(back);
    ok("press root/play_btn\nexpect y:root/newgame_dlg == 0\n"
       "expect text:NewGameDialog/question == \"Start a new game?\"\n");
    // The title beneath takes no taps while the question is up.
    ok("tap root/loadbtn\nexpect label:root == playpage\n");
    ok(std::string("tap ") + back + "\n");
    EXPECT_EQ(dialogY(), -800);
    EXPECT_EQ(store().data().dump(), saved);
    EXPECT_EQ(state(), before);
    ok("expect label:root == playpage\nexpect visible:root/loadbtn == true\n");
  }
}

TEST_F(NewGameDialog, NewGameIsPlayAsItWas) {
  savedGame();
  ok("press root/play_btn\ntap NewGameDialog/yes\nexpect label:root == instrcutionpage\n");
  EXPECT_EQ(store().size(), 0u);
  EXPECT_FALSE(MyVar::knife_taken);
  EXPECT_TRUE(root().array.empty());
  EXPECT_FALSE(root().once);
  // Play's press is spent, as it was; Next starts the new game in "main".
  ok("press root/next_btn\nexpect label:root == main\nexpect inventory == -\n");
}

TEST_F(NewGameDialog, ContinueIsTheTitlesContinue) {
  savedGame();
  // The title's own Continue, then straight Home again: the same save.
  ok("tap root/loadbtn\n");
  const std::string viaTitle = state();
  ok("press root/menubtn\ntap GameMenu/hm_btn\n");
  ok("press root/play_btn\ntap NewGameDialog/cont\n");
  EXPECT_EQ(state(), viaTitle);
  EXPECT_TRUE(MyVar::knife_taken);
  EXPECT_GT(store().size(), 0u);
  ok("expect label:root == f4\nexpect inventory == 9,4\n");
}

TEST_F(NewGameDialog, WithoutASavePlayActsAtOnce) {
  ok("wait 6300\nexpect visible:root/loadbtn == false\npress root/play_btn\n"
     "expect label:root == instrcutionpage\n");
}

}  // namespace
}  // namespace fh::testing
