// The clock and the countdown on the play screens: each box carries its
// icon, and once a game the caption says what each counts, the clock first,
// then the hourglass; never again in that game, and not at all with answers
// off, which changes nothing else.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"

namespace fh::testing {
namespace {

using Hud = GameTest;

TEST_F(Hud, EachBoxCarriesItsIconOnItsPlate) {
  ok(kToMain);
  for (auto [icon, plate] : {std::pair{"timer_icon", "timer_plate"}, std::pair{"count_icon", "count_plate"}}) {
    const Clip* i = root().findChild(icon);
    const Clip* p = root().findChild(plate);
    ASSERT_TRUE(i && p) << icon;
    EXPECT_TRUE(i->visible()) << icon;
    const Rect ib = globalBounds(*i), pb = globalBounds(*p);
    EXPECT_TRUE(ib.x >= pb.x && ib.x + ib.w <= pb.x + pb.w && ib.y >= pb.y && ib.y + ib.h <= pb.y + pb.h)
        << icon << " lies on its plate";
  }
}

// The state five seconds into a game, whatever the caption says.
constexpr const char* kFiveSecondsIn =
    "expect root:timerunss == 5\nexpect root:score == 35\nexpect text:root/txt1 == 475\n";

TEST_F(Hud, TheCaptionSaysWhatEachBoxCountsOnceAGame) {
  ok(kToMain);
  // A second in, when the countdown first shows a number.
  game.rt.advance(990);
  EXPECT_EQ(captionShowing(), "");
  game.rt.advance(10);
  EXPECT_EQ(captionShowing(), kClockLine);
  game.rt.advance(kCaptionMs);
  EXPECT_EQ(captionShowing(), kHourglassLine);
  game.rt.advance(5000 - 1000 - kCaptionMs);
  ok(kFiveSecondsIn);
  game.rt.advance(kCaptionMs);
  EXPECT_EQ(captionShowing(), "");
  // Other rooms and the way back say nothing of them again.
  ok("tap root/Right_btn\ntap root/Left_btn\n");
  game.rt.advance(kCaptionMs + 400);
  EXPECT_EQ(captionShowing(), "");
  // A new game is told again.
  ok("press root/menubtn\ntap GameMenu/hm_btn\nexpect label:root == playpage\n"
     "tap root/play_btn\ntap NewGameDialog/yes\ntap root/next_btn\nexpect label:root == main\nwait 1000\n");
  EXPECT_EQ(captionShowing(), kClockLine);
}

// The player's own lines come first: what the boxes count waits for a quiet
// caption at a later scene entry, and each line is said once.
TEST_F(Hud, TheLinesWaitWhileAnotherIsShowing) {
  ok(kToMain);
  sayLine("A quilt, still warm.");
  game.rt.advance(1000 + kCaptionMs);
  EXPECT_EQ(captionShowing(), "");
  ok("tap root/Right_btn\n");
  EXPECT_EQ(captionShowing(), kClockLine);
  sayLine("The door is locked.");
  game.rt.advance(kCaptionMs + 400);
  EXPECT_EQ(captionShowing(), "");
  ok("tap root/Left_btn\n");
  EXPECT_EQ(captionShowing(), kHourglassLine);
  game.rt.advance(kHourglassMs + 400);
  ok("tap root/Right_btn\n");
  EXPECT_EQ(captionShowing(), "");
}

TEST_F(Hud, WithAnswersOffNothingIsSaidAndTheGameRunsTheSame) {
  setPlayerPrefs(PlayerPrefs{false});
  ok(kToMain);
  game.rt.advance(1000);
  EXPECT_EQ(captionShowing(), "");
  game.rt.advance(kCaptionMs);
  EXPECT_EQ(captionShowing(), "");
  game.rt.advance(5000 - 1000 - kCaptionMs);
  ok(kFiveSecondsIn);
}

}  // namespace
}  // namespace fh::testing

namespace fh::testing {
namespace {

// A tap on the hourglass's box (or the clock's) says its line again, with
// answers on; the counts run on the same either way.
TEST_F(Hud, ATapOnABoxSaysWhatItCountsAgain) {
  ok(kToMain);
  game.rt.advance(8000);
  EXPECT_EQ(captionShowing(), "");
  for (const char* part : {"count_plate", "count_icon"}) {
    hideCaption();
    ok(std::string("tap root/") + part + "\n");
    EXPECT_EQ(captionShowing(), kHourglassLine) << part;
  }
  ok("tap root/timer_plate\n");
  EXPECT_EQ(captionShowing(), kClockLine);
  hideCaption();
  setPlayerPrefs(PlayerPrefs{false});
  ok("tap root/count_plate\ntap root/timer_icon\n");
  EXPECT_EQ(captionShowing(), "");
  ok("expect root:timerunss == 8\nexpect text:root/txt1 == 472\n");
}

// When the hourglass reaches 0 and starts again, a quiet caption says that
// nothing ran out; with answers off nothing is said, and the count is the same.
TEST_F(Hud, TheHourglassSaysNothingRanOutWhenItTurnsOver) {
  ok(kToMain);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "answers on" : "answers off");
    setPlayerPrefs(PlayerPrefs{on});
    game.rt.advance(on ? 479000 : 478000);  // to one second before 0
    hideCaption();
    game.rt.advance(1000);
    EXPECT_EQ(captionShowing(), on ? kHourglassTurnLine : "");
    game.rt.advance(1000);
    ok("expect text:root/txt1 == 479\n");
  }
}

}  // namespace
}  // namespace fh::testing
