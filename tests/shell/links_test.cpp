// Every web address of the settings is opened by one control of the game.
#include <gtest/gtest.h>

#include "shell/settings.h"
#include "tests/shell/game_fixture.h"

namespace fh::testing {
namespace {

using Links = GameTest;

TEST_F(Links, EachAddressHasItsControl) {
  struct Case {
    const char* to;    // script that shows the control
    const char* tap;   // the control, with how it acts
    std::string want;  // the address opened
  };
  const Case cases[] = {
      {"tap root/play_btn\n", "tap root/more_btn", settings().moreGamesAddress},
      {"tap root/play_btn\n", "press root/games_btn", settings().gamesPageAddress},
      {"tap root/play_btn\ntap root/next_btn\ntap root/walk_btn\ntap root/hint_card/video\n", "tap root/watch_vid/vid_Btn",
       settings().my_VIDEO_ID},
      {"goto finalpages\n", "press root/home_link/more_btn", settings().homePageAddress},
      {"goto finalpages\n", "press root/store_link/store", settings().otherGameAddress},
      // Last: it leaves the title menu open.
      {"goto playpage\n", "press root/menubtn1\nwait 1500\ntap TitleMenu/walk_btn/walkbtn",
       settings().walkthroughAddress},
  };
  ok("wait 6300\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    MyVar::reset_fun();
    root().gotoAndStop("instrcutionpage");
    root().gotoAndStop("playpage");
    ok(std::string(c.to) + "wait 1000\n");
    game.app->opened.clear();
    ok(std::string(c.tap) + "\n");
    ASSERT_EQ(game.app->opened.size(), 1u) << lastError;
    EXPECT_EQ(game.app->opened[0], c.want);
  }
}

}  // namespace
}  // namespace fh::testing
