// The room views show what was taken, opened or switched on in their
// close-ups, and the house names its rooms: a room says its name on entry,
// each arrow wears the name of the room it leads to for a moment after each
// entry and while the pointer rests on it. None of the names shows with the
// player's answers off, and nothing of it changes a flag.
#include <gtest/gtest.h>

#include "engine/stage.h"
#include "house_fixture.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"
#include "shell/room_looks.h"
#include "shell/room_names.h"

namespace fh::testing {
namespace {

using RoomViews = HouseTest;

Clip* childWithArt(Clip& c, const std::string& art) {
  if (c.art() == art) return &c;
  for (size_t i = 0; i < c.numChildren(); ++i)
    if (Clip* f = childWithArt(*c.childAt(i), art)) return f;
  return nullptr;
}

// One picture in a room view, shown exactly when its flag says so.
TEST_F(RoomViews, StateDisplaysFollowTheirFlags) {
  struct Case {
    const char* room;
    const char* display;  // the display's class
    const char* child;
    bool* flag;
    bool shownWhenSet;
  };
  const Case cases[] = {
      {"f1", "f1_oilcan_look", "gan", &MyVar::gan_taken, false},  // the oil can leaves the shelf
      {"f2", "f2_lamp_look", "lit", &MyVar::click11, true},      // the lamp lights with its chain
      {"f2", "f2_lamp_light", "lit", &MyVar::click11, true},     // and so does the room
      {"f2", "f2_drawer_look", "open", &MyVar::click5, true},  // the drawer stands open
      {"f2", "f2_knife_look", "knife", &MyVar::knife1_taken, false},  // the paring knife by the apple
      {"f6", "f6_cupboard_look", "open", &MyVar::click12, true},  // the cupboard on the mangle
      {"main", "main_cabinet_knife_look", "knife", &MyVar::knife_taken, false},
      {"main", "main_cabinet_glass_look", "glass", &MyVar::stone1_hit, false},  // the stone breaks it
      {"main", "main_cabinet_broken_look", "broken", &MyVar::stone1_hit, true},
  };
  for (const Case& c : cases) {
    for (bool set : {false, true}) {
      SCOPED_TRACE(std::string(c.display) + (set ? " with its flag" : " without"));
      *c.flag = set;
      enter(c.room);
      Clip* d = live(c.display);
      ASSERT_NE(d, nullptr);
      Clip* shown = d->findChild(c.child);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->visible(), set == c.shownWhenSet);
    }
  }
}

// What a close-up leaves lying after its step, shown in the room until taken:
// the study's spanner on the drawer's felt, the parlour's book on the lower
// shelf under the knocked-over box, the star behind the hall's acorn board.
TEST_F(RoomViews, WhatAStepLeavesLyingShowsInTheRoomUntilTaken) {
  struct Case {
    const char* room;
    const char* display;
    const char* child;
    std::vector<Flag> before;  // what else the step needs
    Flag done, taken;
  };
  const Case cases[] = {
      {"f2", "f2_drawer_spanner_look", "spanner", {&MyVar::click5}, &MyVar::battery_hit, &MyVar::spanner_taken},
      {"main", "Symbol6copy3_127", "book", {}, &MyVar::stone2_hit, &MyVar::book_taken},
      {"f1", "f1_panel_look", "shape", {}, &MyVar::hidden, &MyVar::shape_taken},
      {"f1", "f1_bench_look", "top", {}, &MyVar::top_hit, &MyVar::top_taken},
  };
  for (const Case& c : cases) {
    for (int stage : {0, 1, 2}) {  // not yet, done, taken
      SCOPED_TRACE(std::string(c.display) + " stage " + std::to_string(stage));
      MyVar::reset_fun();
      for (Flag f : c.before) *f = true;
      *c.done = stage >= 1;
      *c.taken = stage == 2;
      enter(c.room);
      Clip* d = live(c.display);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->currentFrame(), stage ? 3 : 1);
      Clip* shown = d->findChild(c.child);
      EXPECT_EQ(shown && shown->visible(), stage == 1);
    }
  }
}

TEST_F(RoomViews, TheLampLightsInTheRoomTheMomentTheCloseUpIsLeft) {
  enter("f2", 1);
  tap("Symbol20copy_186", "w2");  // the chain
  settle(500);
  EXPECT_TRUE(MyVar::click11);
  ok("tap Symbol269_446/Down_btn");
  settle(200);
  EXPECT_TRUE(live("f2_lamp_look")->findChild("lit")->visible());
  EXPECT_TRUE(live("f2_lamp_light")->findChild("lit")->visible());
}

TEST_F(RoomViews, TheCurtainStaysAsThePlayerLeftItUntilANewGame) {
  enter("main");
  EXPECT_EQ(live("main_curtain_look")->currentFrame(), 1);  // drawn, as the close-up first shows it
  enter("main", 4);
  EXPECT_EQ(live("Symbol153_146")->currentFrame(), 1);
  tap("Symbol153_146", "cc");
  EXPECT_EQ(live("Symbol153_146")->currentFrame(), 2);
  ok("tap Symbol265_112/Down_btn");
  settle(200);
  EXPECT_EQ(live("main_curtain_look")->currentFrame(), 2);  // tied back in the room too
  enter("main", 4);
  EXPECT_EQ(live("Symbol153_146")->currentFrame(), 2);  // and still tied back up close
  MyVar::reset_fun();
  EXPECT_FALSE(roomLooks().curtainOpen);
}

TEST_F(RoomViews, TheCrankWheelStandsOnItsPlateOnceTheDoorIsOpen) {
  MyVar::lock_hit = true;
  MyVar::wheeldone = true;
  enter("main", 7);
  Clip* door = live("Symbol18copy3_157");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->currentLabel(), "a5");
  Clip* wheel = childWithArt(*door, "ar_wheel_face");
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->visible());
  EXPECT_NEAR(wheel->x(), 600, 0.5);
}

// The chest's lock plate, once the chest is open, shows the wheels as the
// player set them to open it.
TEST_F(RoomViews, TheOpenedChestsPlateShowsTheSymbolsThatOpenedIt) {
  MyVar::tool_hit = true;  // the lock's clue has been found
  enter("main", 5);
  tap("Symbol8copy2_115", "w2");
  const int code[] = {3, 4, 2};  // moon, star, acorn
  std::string shown[3];
  const Layout* wheel = LayoutLibrary::find("lk_symbol_wheel");
  ASSERT_NE(wheel, nullptr);
  for (int i = 0; i < 3; ++i) {
    const std::string d = "d" + std::to_string(i + 1);
    for (int k = 1; k < code[i]; ++k) tap("Symbol8copy2_115", d);
    const int f = live("Symbol8copy2_115")->findChild(d)->currentFrame();
    for (const ChildSpec& c : wheel->children)
      if (c.from == f) shown[i] = c.art;
  }
  settle(3000);
  ASSERT_TRUE(MyVar::leafdone);
  Clip* plate = live("lk_chest_plate_open");
  ASSERT_NE(plate, nullptr);
  for (int i = 0; i < 3; ++i) {
    Clip* s = plate->findChild("s" + std::to_string(i + 1));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->art(), shown[i]) << "wheel " << i + 1;
  }
  enter("main", 5);  // and on every later visit
  ASSERT_NE(live("lk_chest_plate_open"), nullptr);
}

TEST_F(RoomViews, EachRoomSaysItsNameOnEntry) {
  const std::pair<const char*, const char*> rooms[] = {
      {"main", "The Parlour"}, {"f1", "The Hall"},   {"f2", "The Study"},  {"f3", "The Bedroom"},
      {"f4", "The Landing"},   {"f5", "The Cellar"}, {"f6", "The Kitchen"},
  };
  for (const auto& [label, name] : rooms) {
    enter(label);
    EXPECT_EQ(roomNameShowing(), name) << label;
    EXPECT_EQ(captionShowing(), "") << label << ": the caption line stays free for the house's words";
  }
  settle(kArrowNamesMs + 100);
  EXPECT_EQ(roomNameShowing(), "");
}

TEST_F(RoomViews, ArrowsNameTheirRoomsForAMomentAfterEntryAndUnderThePointer) {
  enter("main");
  EXPECT_EQ(arrowNameShowing("Left_btn"), "The Hall");
  EXPECT_EQ(arrowNameShowing("Right_btn"), "The Landing");
  EXPECT_EQ(arrowNameShowing("Up_btn"), "");  // the parlour shows no Up arrow
  settle(kArrowNamesMs + 100);
  EXPECT_EQ(arrowNameShowing("Left_btn"), "");
  EXPECT_EQ(arrowNameShowing("Right_btn"), "");
  Clip* left = root().findChild("Left_btn");
  game.rt.stage().pointerMove(left->localToGlobal({0, 0}));
  EXPECT_EQ(arrowNameShowing("Left_btn"), "The Hall");
  EXPECT_EQ(arrowNameShowing("Right_btn"), "");
  game.rt.stage().pointerMove({400, 200});
  EXPECT_EQ(arrowNameShowing("Left_btn"), "");

  enter("f1");  // the hall: Up and Right both lead to the study
  EXPECT_EQ(arrowNameShowing("Left_btn"), "The Parlour");
  EXPECT_EQ(arrowNameShowing("Right_btn"), "The Study");
  EXPECT_EQ(arrowNameShowing("Up_btn"), "The Study");

  enter("f1", 1);  // a close-up hides Left and Right, and their names with them
  EXPECT_EQ(arrowNameShowing("Left_btn"), "");
  EXPECT_EQ(arrowNameShowing("Right_btn"), "");
}

TEST_F(RoomViews, NoNamesShowWithAnswersOffAndTheWalkIsTheSame) {
  ASSERT_TRUE(setPlayerPrefs(PlayerPrefs{false}));
  hideCaption();  // the parlour's name, said when the game began with answers on
  enter("main");
  EXPECT_EQ(roomNameShowing(), "");
  for (const char* a : {"Left_btn", "Right_btn", "Up_btn"}) EXPECT_EQ(arrowNameShowing(a), "") << a;
  Clip* left = root().findChild("Left_btn");
  game.rt.stage().pointerMove(left->localToGlobal({0, 0}));
  EXPECT_EQ(arrowNameShowing("Left_btn"), "");
  ok("tap root/Left_btn\nexpect label:root == f1\n");
  EXPECT_EQ(roomNameShowing(), "");
}

}  // namespace
}  // namespace fh::testing
