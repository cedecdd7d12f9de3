// The inventory bar: arrivals, removals, the stone coming back, stacks,
// scrolling, selection and the inspection panel.
#include <gtest/gtest.h>

#include "engine/text_field.h"
#include "../shell/game_fixture.h"
#include "inventory/inventory_bar.h"
#include "scenes/game_clip.h"

namespace fh::testing {
namespace {

class Inventory : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ok(kToMain);
  }
  Clip& md(int id) { return *root().icon(id); }
  Clip& nn(int k) { return *root().findChild("pannals/content/nn" + std::to_string(k)); }
  Clip& content() { return *root().findChild("pannals/content"); }
  Clip& called() { return *root().findChild("called"); }
  Clip& drops() { return *root().findChild("drops"); }
  // Hands an item out the way a scene does after a press at (x, y).
  void give(int id, double x = 500, double y = 300) {
    game.rt.stage().pointerMove({x, y});
    root().subtakeInv(id);
    game.rt.advance(1700);
  }
  void expectInSlot(int id, int k) {
    EXPECT_EQ(md(id).x(), nn(k).x()) << "md" << id;
    EXPECT_EQ(md(id).y(), nn(k).y()) << "md" << id;
  }
  std::string gtxt(int id) { return md(id).findAs<TextField>("gtxt")->text(); }
};

TEST_F(Inventory, ANewItemGoesToTheFrontAndTheOthersMoveDown) {
  give(2);
  give(4);
  give(9);
  EXPECT_EQ(root().array, (std::vector<int>{9, 4, 2}));
  expectInSlot(9, 0);
  expectInSlot(4, 1);
  expectInSlot(2, 2);
  EXPECT_EQ(md(9).scaleX(), 1);  // the pop has ended
  EXPECT_FALSE(game.rt.stage().inputLocked());
  EXPECT_EQ(played(), (std::vector<std::string>{"object", "object", "object"}));
}

TEST_F(Inventory, UsingTheSelectedItemParksItsIconAndClosesTheGap) {
  give(2);
  give(4);
  give(9);
  ok("press root/pannals/content/md4\nexpect frame:root/pannals/content/md4 == 2\n");
  root().coomonremo();
  EXPECT_EQ(root().array, (std::vector<int>{9, 2}));
  EXPECT_EQ(md(4).x(), 1500);
  EXPECT_EQ(md(4).y(), 1000);
  EXPECT_EQ(md(4).currentFrame(), 1);
  expectInSlot(2, 1);
}

TEST_F(Inventory, TheArrivalAnimationStepByStep) {
  game.rt.stage().pointerMove({600, 320});
  root().subtakeInv(9);
  // It starts at the pressed point, at scale 0, with input locked.
  EXPECT_EQ(called().x(), 600);
  EXPECT_EQ(called().scaleX(), 0);
  EXPECT_EQ(called().currentFrame(), 9);
  EXPECT_TRUE(game.rt.stage().inputLocked());
  EXPECT_EQ(md(9).y(), kNewIconY);
  game.rt.advance(300);  // grown at the centre; the glow starts its bounce there
  EXPECT_EQ(called().x(), 390);
  EXPECT_EQ(called().y(), 200);
  EXPECT_EQ(called().scaleX(), 1.5);
  EXPECT_EQ(drops().x(), 390);
  game.rt.advance(300 + 100);  // bounce and pause over: the glow is parked, the flight begins
  EXPECT_EQ(drops().x(), kOffscreenX);
  EXPECT_EQ(drops().alpha(), 1);
  EXPECT_EQ(drops().scaleX(), 1);
  game.rt.advance(400);  // the flight has ended
  EXPECT_EQ(called().x(), kOffscreenX);
  EXPECT_EQ(called().scaleX(), 1);
  EXPECT_EQ(called().currentFrame(), 9);
  expectInSlot(9, 0);
  EXPECT_EQ(md(9).scaleX(), 0.8);  // the pop begins
  EXPECT_TRUE(game.rt.stage().inputLocked());
  game.rt.advance(500);
  EXPECT_EQ(md(9).scaleX(), 1);
  EXPECT_FALSE(game.rt.stage().inputLocked());
}

TEST_F(Inventory, StarsStackInOneSlot) {
  MyVar::IconCount = 1;
  root().icon_text();
  give(5);
  EXPECT_EQ(gtxt(5), "1");
  expectInSlot(5, 0);
  give(9);
  // The second star: the count first, then the short animation on its own icon.
  MyVar::IconCount += 1;
  root().icon_text();
  root().subtakeInv1(5);
  EXPECT_EQ(gtxt(5), "2");
  EXPECT_EQ(root().array, (std::vector<int>{9, 5}));
  game.rt.advance(800);
  expectInSlot(5, 1);
  EXPECT_EQ(md(5).scaleX(), 0.8);  // popping where it sits
  game.rt.advance(500);
  EXPECT_FALSE(game.rt.stage().inputLocked());
  // Placing both stars: the icon leaves when the count reaches 0.
  MyVar::IconCount -= 1;
  root().icon_hitted_text();
  EXPECT_EQ(gtxt(5), "1");
  MyVar::IconCount -= 1;
  root().star_used_fun();
  EXPECT_EQ(root().array, (std::vector<int>{9}));
  EXPECT_EQ(md(5).x(), 1500);
  // A star found later comes back in slot 0 with the label "1".
  MyVar::IconCount = 1;
  root().icon_text();
  give(5);
  expectInSlot(5, 0);
  EXPECT_EQ(gtxt(5), "1");
}

TEST_F(Inventory, TheStoneComesBackUnlessAllThreeTargetsAreHit) {
  give(9);
  MyVar::stone1_hit = MyVar::stone2_hit = MyVar::stone3_hit = true;
  root().addfun();
  EXPECT_EQ(root().array, (std::vector<int>{9}));
  MyVar::stone3_hit = false;
  root().DisabledFunc();
  root().addfun();
  EXPECT_EQ(root().array, (std::vector<int>{2, 9}));
  expectInSlot(2, 0);
  expectInSlot(9, 1);
  game.rt.advance(500);  // the pop unlocks input at its end
  EXPECT_FALSE(game.rt.stage().inputLocked());
}

TEST_F(Inventory, FixedRemovalsTakeTheirItemOutSelectedOrNot) {
  struct Case {
    int id;
    void (Ads::*op)();
  };
  const Case cases[] = {{33, &Ads::paperfun1}, {29, &Ads::paperfun2}, {30, &Ads::stickfun},
                        {23, &Ads::bookfun},   {5, &Ads::star_used_fun}};
  for (auto& c : cases) {
    give(c.id);
    give(9);
    (root().*c.op)();
    EXPECT_EQ(root().array, (std::vector<int>{9})) << c.id;
    EXPECT_EQ(md(c.id).x(), 1500) << c.id;
    root().array.clear();
  }
}

TEST_F(Inventory, ScrollingTakesTwelvePositionsAndDeselects) {
  give(9);
  ok("press root/pannals/content/md9\n");
  ok("tap root/pannals/Down_Arr\nwait 1000\n");  // at the top: nothing
  EXPECT_EQ(content().y(), 0);
  EXPECT_EQ(md(9).currentFrame(), 2);
  for (int i = 1; i <= 11; ++i) {
    ok("press root/pannals/Up_Arr\nwait 1000\n");
    EXPECT_EQ(content().y(), -341.0 * i);
  }
  EXPECT_EQ(md(9).currentFrame(), 1);
  EXPECT_EQ(content().y(), -3751);
  ok("press root/pannals/Up_Arr\nwait 1000\n");
  EXPECT_EQ(content().y(), -3751);
  ok("tap root/pannals/Down_Arr\nwait 1000\n");
  EXPECT_EQ(content().y(), -3410);
  // A pick-up while scrolled down brings slot 0 back into view within 0.2 s.
  game.rt.stage().pointerMove({500, 300});
  root().subtakeInv(4);
  game.rt.advance(200);
  EXPECT_EQ(content().y(), 0);
}

TEST_F(Inventory, OneSelectionAtATimeAndAPickUpClearsIt) {
  give(4);
  give(9);
  ok("press root/pannals/content/md9\n");
  EXPECT_EQ(md(9).currentFrame(), 2);
  EXPECT_EQ(root().ans, 9);
  EXPECT_EQ(called().currentFrame(), 9);
  EXPECT_EQ(called().x(), kOffscreenX);
  EXPECT_EQ(root().findChild("panel")->x(), 1000);
  ok("press root/pannals/content/md4\n");
  EXPECT_EQ(md(9).currentFrame(), 1);
  EXPECT_EQ(md(4).currentFrame(), 2);
  EXPECT_EQ(root().anothermov.get(), &md(4));
  give(2);
  EXPECT_EQ(md(4).currentFrame(), 1);
}

TEST_F(Inventory, TheSelectionIsOneValueAndTheIconsAreDrawnFromIt) {
  give(4);
  give(9);
  const auto& inv = root().inventory();
  EXPECT_FALSE(inv.holding());
  ok("press root/pannals/content/md9\npress root/pannals/content/md4\n");
  EXPECT_EQ(inv.selected(), fh::Item::Knife);
  EXPECT_TRUE(GameClip::selected(Item::Knife));
  EXPECT_FALSE(GameClip::selected(Item::Book));
  // The menu empties the hand; the root keeps the last item taken for the save record.
  ok("press root/menubtn\n");
  EXPECT_FALSE(inv.holding());
  EXPECT_EQ(md(4).currentFrame(), 1);
  EXPECT_EQ(root().ans, 4);
  EXPECT_EQ(root().anothermov.get(), &md(4));
  // An icon's frame is a picture of the selection, not the selection.
  md(9).gotoAndStop(2);
  EXPECT_FALSE(GameClip::selected(Item::Book));
  EXPECT_FALSE(GameClip::anySelected());
  // With nothing in hand, using "the selected item" takes nothing out of the bar.
  root().coomonremo();
  EXPECT_EQ(root().array, (std::vector<int>{9, 4}));
}

TEST_F(Inventory, ReadableItemsOpenTheirPage) {
  give(29);
  give(30);
  give(33);
  ok("press root/pannals/content/md33\n"
     "expect frame:root/panel == 2\nexpect x:root/panel == 0\nexpect flag:hint1 == true\n");
  MyVar::hint1 = false;
  ok("press root/panel/btn\n"
     "expect x:root/panel == 1000\nexpect frame:root/panel == 1\n"
     "expect frame:root/pannals/content/md33 == 1\n");
  EXPECT_FALSE(MyVar::hint1);  // closed at once: it was still read
  ok("press root/pannals/content/md30\nexpect frame:root/panel == 3\n");
  // Another page already open: the press on the bar reaches the icon, which
  // is selected, and the page stays.
  ok("press root/pannals/content/md29\nexpect frame:root/panel == 3\nexpect x:root/panel == 0\n"
     "expect frame:root/pannals/content/md29 == 2\n");
  // A tap anywhere else closes it.
  ok("tap Symbol179copy2_181\n"
     "expect x:root/panel == 1000\nexpect frame:root/panel == 1\n"
     "expect frame:root/pannals/content/md29 == 1\nexpect label:root/ntxt == end\n");
  ok("press root/pannals/content/md33\npress root/pannals/content/md33\n"
     "expect frame:root/panel == 2\nexpect frame:root/pannals/content/md33 == 2\n");
}

}  // namespace
}  // namespace fh::testing
