// Every web address of the settings is opened by one control of the game,
// and a control whose address the publisher has not set is not shown: a tap
// where it would be opens nothing.
#include <gtest/gtest.h>

#include "shell/settings.h"
#include "tests/shell/game_fixture.h"

namespace fh::testing {
namespace {

// The addresses a publisher sets up, or none (the settings shipped).
struct Addresses {
  explicit Addresses(bool configured) : saved(settings()) {
    auto& s = settings();
    const auto set = [configured](std::string& field, const char* url) { field = configured ? url : ""; };
    set(s.moreGamesAddress, "https://games.test/store");
    set(s.gamesPageAddress, "https://games.test/ours");
    set(s.my_VIDEO_ID, "https://games.test/video");
    set(s.homePageAddress, "https://games.test/");
    set(s.otherGameAddress, "https://games.test/saltmere");
    set(s.walkthroughAddress, "https://games.test/walkthrough");
  }
  ~Addresses() { settings() = saved; }
  Settings saved;
};

class Links : public GameTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Set before the game starts: the root takes its video address when made.
  Addresses addresses{GetParam()};
};

TEST_P(Links, EachAddressHasItsControlShownOnlyWhenSet) {
  const bool configured = GetParam();
  struct Case {
    const char* to;       // script that shows the control
    const char* control;  // the control
    const char* tap;      // how it acts on it
    std::string Settings::*address;
  };
  const Case cases[] = {
      {"tap root/play_btn\n", "root/more_btn", "tap", &Settings::moreGamesAddress},
      {"tap root/play_btn\n", "root/games_btn", "press", &Settings::gamesPageAddress},
      // The lightbulb opens the hint card; its last line is the video's control.
      {"tap root/play_btn\ntap root/next_btn\ntap root/walk_btn\n", "root/hint_card/video", "tap",
       &Settings::my_VIDEO_ID},
      {"goto finalpages\n", "root/home_link/more_btn", "press", &Settings::homePageAddress},
      {"goto finalpages\n", "root/store_link/store", "press", &Settings::otherGameAddress},
      {"goto playpage\npress root/menubtn1\nwait 1500\n", "TitleMenu/more_btn", "tap",
       &Settings::moreGamesAddress},
      // Last: it leaves the title menu open.
      {"goto playpage\npress root/menubtn1\nwait 1500\n", "TitleMenu/walk_btn/walkbtn", "tap",
       &Settings::walkthroughAddress},
  };
  ok("wait 6300\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    MyVar::reset_fun();
    root().gotoAndStop("instrcutionpage");
    root().gotoAndStop("playpage");
    ok(std::string(c.to) + "wait 1000\n");
    ok(std::string("expect visible:") + c.control + " == " + (configured ? "true" : "false") + "\n");
    game.app->opened.clear();
    ok(std::string(c.tap) + " " + c.control + "\n");
    // The scenes' walkthrough button asks first; yes opens the video.
    if (c.address == &Settings::my_VIDEO_ID && configured) ok("tap root/watch_vid/vid_Btn\n");
    if (configured) {
      ASSERT_EQ(game.app->opened.size(), 1u) << lastError;
      EXPECT_EQ(game.app->opened[0], settings().*c.address);
    } else {
      EXPECT_TRUE(game.app->opened.empty()) << game.app->opened[0];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, Links, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Configured" : "NotConfigured"; });

}  // namespace
}  // namespace fh::testing
