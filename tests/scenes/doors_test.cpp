// The doors: opened in their close-ups, passable from the room once the
// close-up has retired, open on every later visit.
#include <gtest/gtest.h>

#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

using Doors = HouseTest;

// Doors 1 and 4 open with a tap and lead on through the doorway; the room's
// door is inert until then.
TEST_F(Doors, ATapOpensTheDoorAndItsDoorwayLeadsOn) {
  struct Case {
    const char* scene;
    int spot;
    const char* door;
    const char* doorway;
    const char* roomDoor;
    const char* dest;
  };
  const Case cases[] = {{"main", 1, "Symbol16copy2_132", "m1", "Symbol11copy2_131", "f1"},
                        {"f4", 2, "bkhSymbol2_545", "mm", "bkhSymbol1_544", "f2"}};
  for (const Case& c : cases) {
    MyVar::reset_fun();
    enter(c.scene);
    EXPECT_EQ(live(c.roomDoor)->currentFrame(), 1);
    EXPECT_FALSE(live(c.roomDoor)->findChild("mm"));
    enter(c.scene, c.spot);
    tap(c.door, "w2");
    EXPECT_TRUE(locked());
    settle(1000);
    EXPECT_FALSE(locked());
    EXPECT_EQ(live(c.door)->currentLabel(), "a3");
    tap(c.door, c.doorway);
    EXPECT_EQ(root().currentLabel(), c.dest);
    EXPECT_EQ(MyVar::TopCount, 0);
    // Back in the room: the spot has retired and the room's door leads through.
    enter(c.scene);
    EXPECT_EQ(live(c.roomDoor)->currentFrame(), 3);
    tap(c.roomDoor, "mm");
    EXPECT_EQ(root().currentLabel(), c.dest);
  }
}

TEST_F(Doors, TheKitchenDoorShowsOpenBeforeItIsPassableFromTheRoom) {
  enter("main");
  EXPECT_FALSE(live("Symbol12copy2_139")->findChild("mm")->visible());
  enter("main", 4);
  tap("Symbol13copy2_142", "w2");
  settle(1000);
  enter("main");
  Clip* view = live("Symbol12copy2_139");
  EXPECT_TRUE(view->findChild("mm")->visible());
  EXPECT_EQ(view->findChild("mm")->currentFrame(), 2);
  EXPECT_EQ(view->currentFrame(), 1);
  // Still the spot's to answer: the tap opens the close-up, whose doorway leads on.
  tap("Symbol12copy2_139", "mm");
  settle(100);
  EXPECT_EQ(MyVar::TopCount, 4);
  tap("Symbol13copy2_142", "mm");
  EXPECT_EQ(root().currentLabel(), "f6");
  MyVar::knife_taken = true;
  enter("main");
  EXPECT_EQ(live("Symbol12copy2_139")->currentFrame(), 3);
  tap("Symbol12copy2_139", "mm");
  EXPECT_EQ(root().currentLabel(), "f6");
}

TEST_F(Doors, TheBedroomDoorNeedsTheLockThenTheCoverThenTheCrank) {
  enter("main", 7);
  Clip* door = live("Symbol18copy3_157");
  give(1);
  give(6);
  use(6, "Symbol18copy3_157");
  EXPECT_FALSE(MyVar::lock_hit);
  use(1, "Symbol18copy3_157");
  EXPECT_TRUE(MyVar::lock_hit);
  EXPECT_FALSE(held(1));
  EXPECT_EQ(door->currentLabel(), "a3");
  // The middle state survives a visit.
  enter("main", 7);
  door = live("Symbol18copy3_157");
  EXPECT_EQ(door->currentLabel(), "a3");
  tap("Symbol18copy3_157", "w1");
  EXPECT_TRUE(MyVar::knife_hit);  // no item used
  EXPECT_EQ(door->currentLabel(), "a4");
  // The crank turned: the door opens from "a6" and leads to the bedroom.
  MyVar::wheeldone = true;
  door->gotoAndPlay("a6");
  settle(1000);
  EXPECT_FALSE(locked());
  EXPECT_EQ(door->currentLabel(), "a5");
  tap("Symbol18copy3_157", "mm");
  EXPECT_EQ(root().currentLabel(), "f3");
  enter("main");
  EXPECT_EQ(live("Symbol17copy_156")->currentFrame(), 3);
}

TEST_F(Doors, TheCellarDoorsHandleWorksOnlyAfterItsLock) {
  enter("f4", 1);
  Clip* door = live("Symbol4copy5_549");
  tap("Symbol4copy5_549", "w2");
  EXPECT_EQ(door->currentFrame(), 1);
  give(28);
  select(28);
  tap("Symbol4copy5_549", "w2");
  EXPECT_TRUE(MyVar::lock1_hit);
  EXPECT_FALSE(locked());  // the padlock only drops
  settle(100);
  EXPECT_EQ(door->currentFrame(), 2);
  tap("Symbol4copy5_549", "cc");
  EXPECT_TRUE(MyVar::click8);
  settle(500);
  EXPECT_FALSE(locked());
  EXPECT_EQ(door->currentLabel(), "a3");
  tap("Symbol4copy5_549", "mm");
  EXPECT_EQ(root().currentLabel(), "f5");
  enter("f4");
  EXPECT_EQ(live("bkhSymbol3_548")->currentFrame(), 3);
}

TEST_F(Doors, TheFrontDoorWithTheFinalKeyEndsTheGame) {
  enter("f1", 2);
  give(12);
  use(12, "hiSymbol22_442");
  EXPECT_TRUE(MyVar::finalkey_hit);
  EXPECT_EQ(root().currentLabel(), "finalpages");
}

}  // namespace
}  // namespace fh::testing
