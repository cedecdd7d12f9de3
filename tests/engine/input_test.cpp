#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace fh {
namespace {

struct Scene {
  Runtime rt;
  Clip* root;
  Clip* button;
  Clip* cover;
  std::vector<std::string> log;

  Scene() {
    root = rt.stage().setRoot(std::make_unique<Clip>());
    root->setName("root");
    button = addBox("button", 100, 100);
    cover = addBox("cover", 300, 100);
  }
  Clip* addBox(const char* name, double x, double y) {
    auto c = std::make_unique<Clip>();
    c->setName(name);
    c->setHitArea(Rect{0, 0, 50, 50});
    c->setPos(x, y);
    Clip* raw = root->addChild(std::move(c));
    for (auto t : {EventType::Press, EventType::Release, EventType::Click}) {
      raw->on(t, "log", [this, name, t](const PointerEvent& e) {
        static const char* kinds[] = {"press", "release", "click"};
        log.push_back(std::string(kinds[int(t)]) + ":" + name + "@" +
                      e.currentTarget.get()->name());
      });
    }
    return raw;
  }
  void down(double x, double y) { rt.stage().pointerDown({x, y}); }
  void up(double x, double y) { rt.stage().pointerUp({x, y}); }
};

TEST(Input, PressReleaseAndClickOnlyWhenDownAndUpHitTheSameClip) {
  Scene s;
  s.down(110, 110);
  s.up(120, 120);
  EXPECT_EQ(s.log, (std::vector<std::string>{"press:button@button", "release:button@button",
                                             "click:button@button"}));
  s.log.clear();
  s.down(110, 110);
  s.up(310, 110);  // released over another clip: no click anywhere
  EXPECT_EQ(s.log, (std::vector<std::string>{"press:button@button", "release:cover@cover"}));
}

TEST(Input, EventsBubbleToAncestorsWithTheOriginalTarget) {
  Scene s;
  std::vector<std::string> seen;
  s.root->on(EventType::Click, "root", [&](const PointerEvent& e) {
    seen.push_back(e.target.get()->name() + "@" + e.currentTarget.get()->name());
  });
  s.down(310, 110);
  s.up(310, 110);
  EXPECT_EQ(seen, (std::vector<std::string>{"cover@root"}));
}

TEST(Input, TopmostVisibleInputTakingClipWins) {
  Scene s;
  s.cover->setPos(100, 100);  // now over the button
  EXPECT_EQ(s.rt.stage().hitTest({110, 110}), s.cover);
  s.cover->setMouseEnabled(false);  // lets taps through
  EXPECT_EQ(s.rt.stage().hitTest({110, 110}), s.button);
  s.cover->setMouseEnabled(true);
  s.cover->setVisible(false);
  EXPECT_EQ(s.rt.stage().hitTest({110, 110}), s.button);
  EXPECT_EQ(s.rt.stage().hitTest({10, 10}), nullptr);
}

TEST(Input, ParentWithoutMouseChildrenTakesItsChildrensHits) {
  Scene s;
  auto kid = std::make_unique<Clip>();
  kid->setHitArea(Rect{0, 0, 10, 10});
  Clip* k = s.button->addChild(std::move(kid));
  EXPECT_EQ(s.rt.stage().hitTest({101, 101}), k);
  s.button->setMouseChildren(false);
  EXPECT_EQ(s.rt.stage().hitTest({101, 101}), s.button);
  s.button->setMouseEnabled(false);  // neither it nor its children: passes through
  EXPECT_EQ(s.rt.stage().hitTest({101, 101}), nullptr);
}

TEST(Input, TheLockIsOneSwitchForTheWholeTree) {
  Scene s;
  s.rt.stage().setInputLocked(true);
  s.rt.stage().setInputLocked(true);
  s.down(110, 110);
  s.up(110, 110);
  EXPECT_TRUE(s.log.empty());
  s.rt.stage().setInputLocked(false);  // one unlock undoes any number of locks
  s.down(110, 110);
  EXPECT_EQ(s.log, (std::vector<std::string>{"press:button@button"}));
}

TEST(Input, AddingTheSameListenerTwiceLeavesOne) {
  Scene s;
  int calls = 0;
  for (int i = 0; i < 3; ++i) s.button->on(EventType::Press, "count", [&](auto&) { ++calls; });
  s.down(110, 110);
  EXPECT_EQ(calls, 1);
  s.button->off(EventType::Press, "count");
  s.down(110, 110);
  EXPECT_EQ(calls, 1);
}

TEST(Input, TransformsAreInvertedForHits) {
  Scene s;
  s.button->setScale(2);  // covers 100..200
  EXPECT_EQ(s.rt.stage().hitTest({190, 190}), s.button);
  s.button->setScale(1);
  s.button->setRotation(90);  // (0..50, 0..50) rotated clockwise: x in 50..100 left of origin
  EXPECT_EQ(s.rt.stage().hitTest({80, 120}), s.button);
  EXPECT_EQ(s.rt.stage().hitTest({120, 120}), nullptr);
}

TEST(Input, AMaskStaysInTheParentsSpaceWhileTheClipScrolls) {
  Scene s;
  s.button->setMask(Rect{100, 100, 50, 20});  // only the button's top strip
  EXPECT_EQ(s.rt.stage().hitTest({110, 110}), s.button);
  EXPECT_EQ(s.rt.stage().hitTest({110, 130}), nullptr);
  s.button->setY(80);  // scrolled up: its lower part slides under the mask
  EXPECT_EQ(s.rt.stage().hitTest({110, 115}), s.button);
  EXPECT_EQ(s.rt.stage().hitTest({110, 95}), nullptr);
}

TEST(Input, StageListenersHearMovesAndReleasesAnywhereUntilTheirOwnerDies) {
  Scene s;
  std::vector<Point> moves;
  int releases = 0;
  s.rt.stage().onStage(StageEvent::Move, "drag", s.button->ref(), [&](Point p) { moves.push_back(p); });
  s.rt.stage().onStage(StageEvent::Release, "drop", s.button->ref(), [&](Point) { ++releases; });
  s.rt.stage().pointerMove({5, 6});
  s.up(700, 400);  // over nothing
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_EQ(releases, 1);
  s.root->destroyChild(s.button);
  s.rt.stage().pointerMove({5, 6});
  EXPECT_EQ(moves.size(), 1u);
}

TEST(Input, PointerOverNamesTheClipUnderTheRestingPointerAndNotOneCoveredOrHidden) {
  Scene s;
  Stage& st = s.rt.stage();
  st.pointerMove({110, 110});
  EXPECT_TRUE(st.pointerOver(*s.button));
  EXPECT_FALSE(st.pointerOver(*s.cover));
  EXPECT_TRUE(st.pointerOver(*s.root));  // an ancestor of what is under the pointer
  st.pointerMove({200, 110});            // between the two
  EXPECT_FALSE(st.pointerOver(*s.button));
  s.cover->setPos(100, 100);  // now on top of the button
  st.pointerMove({110, 110});
  EXPECT_TRUE(st.pointerOver(*s.cover));
  EXPECT_FALSE(st.pointerOver(*s.button));
  s.cover->setVisible(false);
  EXPECT_TRUE(st.pointerOver(*s.button));
  st.setInputLocked(true);  // nothing takes the pointer while input is locked
  EXPECT_FALSE(st.pointerOver(*s.button));
}

}  // namespace
}  // namespace fh
