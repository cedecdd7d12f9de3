// Every row of the hotspot tables, walked the way a player meets it: the
// wrong item does nothing; the right one sets the flag, leaves the bar and
// locks input until the unlock frame; the reward is offered once; a later
// visit lands straight on the resting frame.
#include <gtest/gtest.h>

#include "scenes/displays.h"
#include "scenes/hotspots.h"
#include "shell/caption_line.h"
#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

class HotspotRowTest : public HouseTest, public ::testing::WithParamInterface<HotspotRow> {};

TEST_P(HotspotRowTest, UseLockUnlockRewardRevisit) {
  const HotspotRow& r = GetParam();
  const auto where = whereIs(r.cls);
  ASSERT_TRUE(where) << r.cls << " lies in no close-up";
  enter(*where);
  Clip* clip = live(r.cls);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->currentFrame(), 1);

  if (r.use != UseKind::Click) {
    // The wrong item: nothing happens and it stays selected.
    const int wrong = r.item == 3 ? 6 : 3;
    give(wrong);
    select(wrong);
    tap(r.cls, "w2");
    EXPECT_FALSE(*r.done);
    EXPECT_TRUE(held(wrong));
    EXPECT_EQ(root().icon(wrong)->currentFrame(), 2);
    EXPECT_FALSE(locked());
    give(r.item);
    select(r.item);
  }
  tap(r.cls, "w2");
  ASSERT_TRUE(*r.done);
  if (r.use == UseKind::Item) {
    EXPECT_FALSE(held(r.item));
  }
  if (r.use == UseKind::Stone) {
    // Not the third throw: the stone stays in the bar, hidden while it flies.
    EXPECT_TRUE(held(2));
    EXPECT_EQ(root().icon(2)->alpha(), 0);
  }
  EXPECT_TRUE(locked());
  // Locked on every frame before the unlock frame, free from it on.
  while (clip->currentFrame() < r.unlock) {
    EXPECT_TRUE(locked()) << "frame " << clip->currentFrame();
    settle(1000.0 / 30);
  }
  EXPECT_FALSE(locked());
  if (r.use == UseKind::Stone) {
    EXPECT_EQ(root().icon(2)->alpha(), 1);
  }
  settle(500);
  if (std::string(r.cls) == "hiSymbol22_442") {
    EXPECT_EQ(root().currentLabel(), "finalpages");
    return;
  }
  EXPECT_EQ(clip->currentFrame(), r.rest);
  EXPECT_FALSE(clip->isPlaying());

  if (r.reward.child) {
    Clip* obj = clip->findChild(r.reward.child);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->visible());
    take(r.cls, r.reward.child);
    EXPECT_TRUE(*r.reward.taken);
    EXPECT_TRUE(held(r.reward.item));
    EXPECT_FALSE(obj->visible());
    const size_t count = root().array.size();
    const double stars = MyVar::IconCount;
    ok("press " + std::string(r.cls) + "/" + r.reward.child);  // taken once only
    settle(2500);
    EXPECT_EQ(root().array.size(), count);
    EXPECT_EQ(MyVar::IconCount, stars);
  }

  // Coming back: straight to the resting frame, the reward gone if taken.
  enter(*where);
  clip = live(r.cls);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->currentFrame(), r.rest);
  if (r.reward.child) {
    EXPECT_FALSE(clip->findChild(r.reward.child)->visible());
  }
}

INSTANTIATE_TEST_SUITE_P(House, HotspotRowTest, ::testing::ValuesIn(hotspotRows().begin(), hotspotRows().end()),
                         [](const ::testing::TestParamInfo<HotspotRow>& p) { return std::string(p.param.cls); });

class PickupRowTest : public HouseTest, public ::testing::WithParamInterface<PickupRow> {};

TEST_P(PickupRowTest, OfferedUntilTaken) {
  const PickupRow& r = GetParam();
  const auto where = whereIs(r.cls);
  ASSERT_TRUE(where);
  enter(*where);
  take(r.cls, r.reward.child);
  EXPECT_TRUE(*r.reward.taken);
  EXPECT_TRUE(held(r.reward.item));
  enter(*where);
  EXPECT_FALSE(live(r.cls)->findChild(r.reward.child)->visible());
}

INSTANTIATE_TEST_SUITE_P(House, PickupRowTest, ::testing::ValuesIn(pickupRows().begin(), pickupRows().end()),
                         [](const ::testing::TestParamInfo<PickupRow>& p) { return std::string(p.param.cls); });

class InnerViewRowTest : public HouseTest, public ::testing::WithParamInterface<InnerViewRow> {};

// The inner view hides the close-up's back button and has its own; the
// solved puzzle plays the host on to its reward.
TEST_P(InnerViewRowTest, OpenCloseSolveReward) {
  const InnerViewRow& r = GetParam();
  const auto where = whereIs(r.cls);
  ASSERT_TRUE(where);
  enter(*where);
  Clip* host = live(r.cls);
  ASSERT_NE(host, nullptr);
  Clip* back = host->parent()->parent()->parent()->findChild("Down_btn");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->visible());
  tap(r.cls, "w2");
  settle(100);
  EXPECT_EQ(host->currentFrame(), 2);
  EXPECT_FALSE(back->visible());
  tap(r.cls, "Down_btn");
  EXPECT_EQ(host->currentFrame(), 1);
  EXPECT_TRUE(back->visible());
  tap(r.cls, "w2");
  settle(100);

  // The puzzle is solved as the finished one will do it: its flag, then the host plays on.
  *r.solved = true;
  host->gotoAndPlay(3);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(back->visible());
  settle(3000);
  EXPECT_FALSE(locked());
  if (r.lidAfterRest) {
    EXPECT_EQ(host->currentLabel(), "a3");
    tap(r.cls, "cc");
    settle(200);
    EXPECT_EQ(host->currentLabel(), "a5");
  } else {
    EXPECT_EQ(host->currentLabel(), "a3");
  }
  take(r.cls, r.reward.child);
  EXPECT_TRUE(*r.reward.taken);
  EXPECT_TRUE(held(r.reward.item));
  enter(*where);
  host = live(r.cls);
  EXPECT_EQ(host->currentLabel(), "a3");
}

INSTANTIATE_TEST_SUITE_P(House, InnerViewRowTest,
                         ::testing::ValuesIn(innerViewRows().begin(), innerViewRows().end()),
                         [](const ::testing::TestParamInfo<InnerViewRow>& p) { return std::string(p.param.cls); });

}  // namespace
}  // namespace fh::testing

namespace fh::testing {
namespace {

// The screwdriver takes the kitchen's cover plate wherever on the drawn plate
// it is tapped: on each of its four screws, across its face and just off its
// edges, where a finger aimed at a corner screw lands.
TEST_F(HouseTest, TheScrewdriverTakesTheCoverAnywhereOnThePlate) {
  const Point onThePlate[] = {{586, 142}, {678, 142}, {586, 234}, {678, 234}, {632, 130}, {632, 188}, {572, 188}, {692, 250},
                              {564, 120}, {700, 256}, {632, 118}};
  for (Point p : onThePlate) {
    SCOPED_TRACE("at " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)));
    MyVar::reset_fun();
    MyVar::hammer_hit = true;
    MyVar::num1836 = true;
    enter("f6", 2);
    give(27);
    select(27);
    ok("tapxy " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
    EXPECT_TRUE(MyVar::tool1_hit);
  }
}

}  // namespace
}  // namespace fh::testing

namespace fh::testing {
namespace {

// The spray takes the moths wherever they are tapped: on the lantern they
// crowd, on the moths beside it and on the key they guard. With nothing in
// hand the lantern says what the moths do; once they are gone it is only a
// lantern again.
TEST_F(HouseTest, TheSprayTakesTheMothsAnywhereRoundTheLantern) {
  const Point onTheMoths[] = {{300, 170}, {210, 110}, {400, 230}, {606, 262}, {606, 310}};
  for (Point p : onTheMoths) {
    SCOPED_TRACE("at " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)));
    MyVar::reset_fun();
    enter("f1", 4);
    give(13);
    select(13);
    ok("tapxy " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
    EXPECT_TRUE(MyVar::spary_hit);
    settle(6000);  // the spray plays out
  }
  MyVar::reset_fun();
  root().prev();
  enter("f1", 4);
  hideCaption();
  ok("tapxy 300 170");
  EXPECT_EQ(captionShowing(), "The moths crowd the lantern; they won't let the key be.");
  MyVar::spary_hit = true;
  enter("f1", 4);
  hideCaption();
  ok("tapxy 300 170");
  EXPECT_EQ(captionShowing(),
            "The moths won't leave the lantern be. It's the warmest light in the hall.");
}

}  // namespace
}  // namespace fh::testing
