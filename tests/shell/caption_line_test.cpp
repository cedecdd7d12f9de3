// The caption line and the answers' switch: lines come and go on the clock,
// take no taps, and say nothing with answers off; the switch lives in its own
// store, never in the save.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/stage.h"
#include "engine/text_field.h"
#include "game_fixture.h"
#include "scenes/answers.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"

namespace fh::testing {
namespace {

using Caption = GameTest;

// The line is still up after 2000 ms and gone by 2600, so its time must end between the two.
TEST_F(Caption, ALineShowsForItsTimeThenGoes) {
  ok(kToMain);
  sayLine("A quilt, still warm.");
  EXPECT_EQ(captionShowing(), "A quilt, still warm.");
  ok("wait 2000\n");
  EXPECT_EQ(captionShowing(), "A quilt, still warm.");
  ok("wait 600\n");
  EXPECT_EQ(captionShowing(), "");
}

// At the second check 3000 ms have passed since the first line but only 1500 since the second, so
// a timer left running by the first would show up here as an empty caption. By 2700 ms of its own
// the second is gone too.
TEST_F(Caption, ANewLineReplacesTheOldAndKeepsItsFullTime) {
  ok(kToMain);
  sayLine("first");
  ok("wait 1500\n");
  sayLine("second");
  ok("wait 1500\n");  // the first line's timer has passed: it must not take the second away
  EXPECT_EQ(captionShowing(), "second");
  ok("wait 1200\n");
  EXPECT_EQ(captionShowing(), "");
}

TEST_F(Caption, TakesNoTapsAndSaysNothingWithAnswersOff) {
  ok(kToMain);
  sayLine("over the arrow");
  Clip* box = root().findChild("caption_line");
  ASSERT_NE(box, nullptr);
  // Lays the caption over the arrow, so the tap below reaches the arrow and changes the room only
  // if the caption lets it through.
  box->setPos(root().findChild("Right_btn")->x() - 20, root().findChild("Right_btn")->y() - 20);
  ok("tap root/Right_btn\nexpect label:root == f4\n");

  EXPECT_TRUE(setPlayerPrefs(PlayerPrefs{false}));
  // Clears what was said while answers were on; otherwise the empty check below could fail on an
  // old line.
  hideCaption();
  sayLine("silent");
  EXPECT_EQ(captionShowing(), "");
  EXPECT_FALSE(store().has("answers"));  // the switch is not part of the save
  EXPECT_EQ(game.rt.store(kPrefsStore).read("answers")->get<bool>(), false);
}

TEST_F(Caption, ARefusalShakesWithoutMovingAndSoundsOnlyWhenOn) {
  ok(kToMain);
  // Empties the sound log of what the opening played, so the check below sees the two refusals
  // alone.
  played();
  Clip& arrow = *root().findChild("Right_btn");
  const double x = arrow.x();
  refuseItem(arrow);
  EXPECT_NE(captionShowing(), "") << "the shake is too short to see alone: words stay";
  refuseItem(arrow, "The clock waits for a key.");
  EXPECT_EQ(captionShowing(), "The clock waits for a key.");
  ok("wait 40\nexpect played == refuse,refuse\n");
  // Mid-shake the offset is in nudge() while x() keeps its value, so code that reads the arrow's
  // position is not disturbed.
  EXPECT_NE(arrow.nudge(), 0);
  EXPECT_EQ(arrow.x(), x);
  ok("wait 500\n");
  EXPECT_EQ(arrow.nudge(), 0);

  setPlayerPrefs(PlayerPrefs{false});
  hideCaption();  // the room's name, said on entering the parlour, may still be showing
  refuseItem(arrow);
  rattleLocked(arrow, "Locked tight.");
  ok("wait 40\nexpect played == -\n");
  EXPECT_EQ(arrow.nudge(), 0);
  EXPECT_EQ(captionShowing(), "");
}

TEST_F(Caption, ALongLineTakesTwoRowsWithItsFootWhereAShortOnesIs) {
  ok(kToMain);
  // Measures the caption as it stands now, so a line must be showing when it is called.
  auto shape = [&] {
    Clip* box = root().findChild("caption_line");
    auto* words = dynamic_cast<TextField*>(box->findChild("words"));
    // The foot is summed from the box down to the end of its words. Rows are the text height over
    // 1.25 times the type size: at size 16 a row is 20 high, so a height of 40 counts as 2.
    struct { std::string art; double bottom, rows; } r{box->findChild("panel")->art(),
        box->y() + words->y() + words->height(), words->height() / (words->style().size * 1.25)};
    return r;
  };
  sayLine("A quilt, still warm.");
  const auto one = shape();
  EXPECT_EQ(one.art, "caption_panel");
  EXPECT_GE(one.rows, 1.0);
  sayLine("Back to the start: every tap counts, and the route was not the one the card shows.");
  const auto two = shape();
  EXPECT_EQ(two.art, "caption_panel_tall");
  EXPECT_GE(two.rows, 2.0);
  // The same foot with more rows means the tall caption grows upwards.
  EXPECT_NEAR(two.bottom, one.bottom, 2.0);
  sayLine("Short again.");
  EXPECT_EQ(shape().art, "caption_panel");
}

// size() counts bytes, so an accented letter or curly quote in UTF-8 uses up more than one of the
// 100.
TEST(CaptionLines, EveryLineOfTheHouseFitsTwoRows) {
  // About 50 characters fill a row of the caption; two rows hold 100.
  for (const QuietTargetRow& r : quietTargetRows())
    EXPECT_LE(std::string(r.line).size(), 100u) << r.cls << "/" << r.child;
  for (const DecorRow& r : decorRows()) EXPECT_LE(std::string(r.line).size(), 100u) << r.cls << "/" << r.art;
  for (const ItemRefusalRow& r : itemRefusalRows())
    EXPECT_LE(std::string(r.line).size(), 100u) << r.cls << "/" << r.child << " " << int(r.item);
  EXPECT_LE(std::string(kHourglassLine).size(), 100u);
}

// Writes to the store directly, since PlayerPrefs can only carry a proper switch value.
TEST_F(Caption, AWrongTypedSwitchFallsBackToOn) {
  game.rt.store(kPrefsStore).write("answers", "no");
  EXPECT_TRUE(playerPrefs().answers);
}

}  // namespace
}  // namespace fh::testing

namespace fh::testing {
namespace {

// The item's frame stays at 2 after the second press: pressing it again leaves it held and only
// brings up the words.
TEST_F(Caption, PressingTheHeldItemAgainSaysHowToPutItDown) {
  ok(std::string(kToMain) +
     "wait 3000\npress Symbol266_113/hammer\nwait 2500\n"
     "press root/pannals/content/md6\nrelease root/pannals/content/md6\nwait 100\n"
     "expect frame:root/pannals/content/md6 == 2\n"
     "press root/pannals/content/md6\nrelease root/pannals/content/md6\nwait 100\n"
     "expect frame:root/pannals/content/md6 == 2\n"
     "expect text:root/caption_line/words == \"You're holding it. Tap an empty place in the bar to put it down.\"\n");
}

}  // namespace
}  // namespace fh::testing
