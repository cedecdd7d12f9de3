// The stone's three targets in every order, the top taking the stick, and
// the moths settling after the spray.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "scenes/displays.h"
#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

// These tests drive the house scenes through the HouseTest helpers: items are given, used on clips
// found by class name, and the resulting flags, frames and inventory are read back. The stone test
// runs once for each order of its three targets. The others cover one item exchange, clips that
// stop on a set frame, and displays whose frame follows a flag. MyVar flags are shared by
// everything here, so loops that need a fresh start reset them first.
struct Target {
  const char* cls;
  Flag hit;
};
// The parameter arrays index this table, so {2, 0, 1} throws first at vhiSymbol10_538, then at
// Symbol15copy2_148, and last at Symbol7copy3_128.
const Target kTargets[] = {{"Symbol15copy2_148", &MyVar::stone1_hit},
                           {"Symbol7copy3_128", &MyVar::stone2_hit},
                           {"vhiSymbol10_538", &MyVar::stone3_hit}};

class StoneOrder : public HouseTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(StoneOrder, TheStoneLeavesOnlyAtItsThirdThrow) {
  give(2);
  const auto order = GetParam();
  for (int i = 0; i < 3; ++i) {
    const Target& t = kTargets[order[size_t(i)]];
    enter(*whereIs(t.cls));
    ASSERT_TRUE(held(2)) << "before throw " << i + 1;
    use(2, t.cls);
    EXPECT_TRUE(*t.hit);
    if (i == 2) {
      EXPECT_FALSE(held(2));
      EXPECT_FALSE(locked());
      continue;
    }
    // The std::string makes this compare text; two const char pointers would compare addresses.
    // When this target comes third, the continue above skips the block, since the stone does not
    // return.
    if (std::string(t.cls) == "Symbol15copy2_148") {
      // Out until the knife behind the glass is taken.
      EXPECT_FALSE(held(2));
      give(3);
      use(3, t.cls, "w1");
      take(t.cls, "knife");
      EXPECT_FALSE(live(t.cls)->findChild("ss")->visible());
    }
    EXPECT_TRUE(held(2));
    EXPECT_EQ(root().icon(2)->alpha(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(House, StoneOrder,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 1},
                                           std::array<int, 3>{1, 0, 2}, std::array<int, 3>{1, 2, 0},
                                           std::array<int, 3>{2, 0, 1}, std::array<int, 3>{2, 1, 0}));

using House = HouseTest;

TEST_F(House, TheTopTakesTheStickWhenItIsHeld) {
  for (bool stick : {true, false}) {
    MyVar::reset_fun();
    // The first pass leaves 26 in the list, and the size check below counts whatever is held.
    root().array.clear();
    root().slotLayout();
    if (stick) give(30);
    give(25);
    enter("f1", 2);
    use(25, "Symbol21copy_183");
    take("Symbol21copy_183", "top");
    EXPECT_TRUE(held(26));
    EXPECT_FALSE(held(30));
    // With the stick, 30 and 25 both go and 26 arrives; without it only 25 goes. Either way one id
    // is left.
    EXPECT_EQ(root().array.size(), 1u) << "stick held: " << stick;
  }
}

TEST_F(House, TheMothsSettleOnTheirOwnFramesAfterTheSpray) {
  enter("f1", 4);
  // Before the spray they fly on through their whole loops.
  settle(6000);
  for (const AmbientRow& r : ambientRows()) EXPECT_TRUE(live(r.cls)->isPlaying()) << r.cls;
  give(13);
  use(13, "hiSymbol13_343");
  settle(6000);
  for (const AmbientRow& r : ambientRows()) {
    EXPECT_FALSE(live(r.cls)->isPlaying()) << r.cls;
    EXPECT_EQ(live(r.cls)->currentFrame(), r.rest) << r.cls;
  }
  // Built again later, each flies up to its rest frame and stops there.
  enter("f1", 4);
  // Looked at before the settle below, so this clip must already stand on frame 1.
  EXPECT_EQ(live("ghSymbol10copy_376")->currentFrame(), 1);
  EXPECT_FALSE(live("ghSymbol10copy_376")->isPlaying());
  settle(6000);
  for (const AmbientRow& r : ambientRows()) EXPECT_EQ(live(r.cls)->currentFrame(), r.rest) << r.cls;
}

TEST_F(House, StateDisplaysShowTheUnsolvedLookUntilTheirFlag) {
  for (const StateDisplayRow& r : stateDisplayRows()) {
    MyVar::reset_fun();
    const auto where = whereIs(r.cls);
    ASSERT_TRUE(where) << r.cls;
    enter(where->label);
    settle(1000);
    EXPECT_EQ(live(r.cls)->currentFrame(), 1) << r.cls;
    *r.solved = true;
    // The flag is set directly, so the scene is entered again before its effect is checked.
    enter(where->label);
    EXPECT_EQ(live(r.cls)->currentFrame(), 3) << r.cls;
    if (r.child) {
      EXPECT_TRUE(live(r.cls)->findChild(r.child)->visible()) << r.cls;
      *r.taken = true;
      enter(where->label);
      EXPECT_FALSE(live(r.cls)->findChild(r.child)->visible()) << r.cls;
    }
  }
}

}  // namespace
}  // namespace fh::testing
