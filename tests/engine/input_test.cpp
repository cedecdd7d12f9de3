#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace fh {
namespace {

// The clips are owned by the tree inside rt, and the pointers here only borrow them. The listeners
// capture this Scene's address, so it must stay where it was built.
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
  // The hit area is in the clip's own coordinates, so button covers 100..150 both ways and cover
  // 300..350 by 100..150.
  Clip* addBox(const char* name, double x, double y) {
    auto c = std::make_unique<Clip>();
    c->setName(name);
    c->setHitArea(Rect{0, 0, 50, 50});
    c->setPos(x, y);
    Clip* raw = root->addChild(std::move(c));
    for (auto t : {EventType::Press, EventType::Release, EventType::Click}) {
      raw->on(t, "log", [this, name, t](const PointerEvent& e) {
        // Indexed by the enum value, so Press, Release and Click must be 0, 1 and 2.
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
  // Both points lie in the button's 100..150 square; a click needs the same clip, not the same
  // point.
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
  // The cover was added after the button, so it lies above it.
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
  // The child's origin is the button's, so it covers 100..110 on the stage and wins over its
  // parent there.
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
  // The tap made under the lock was dropped, not kept for later.
  EXPECT_EQ(s.log, (std::vector<std::string>{"press:button@button"}));
}

TEST(Input, AddingTheSameListenerTwiceLeavesOne) {
  Scene s;
  int calls = 0;
  // Each turn makes a new lambda; the event type and the name "count" identify the listener.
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
  // The offset from the origin is (-20, 20), which turns back to (20, 20), inside the box. The
  // next point turns back to (20, -20), outside it.
  EXPECT_EQ(s.rt.stage().hitTest({80, 120}), s.button);
  EXPECT_EQ(s.rt.stage().hitTest({120, 120}), nullptr);
}

TEST(Input, AMaskStaysInTheParentsSpaceWhileTheClipScrolls) {
  Scene s;
  s.button->setMask(Rect{100, 100, 50, 20});  // only the button's top strip
  EXPECT_EQ(s.rt.stage().hitTest({110, 110}), s.button);
  EXPECT_EQ(s.rt.stage().hitTest({110, 130}), nullptr);
  // The button now covers y 80..130 while the mask stays at 100..120, so 115 is in both and 95
  // only in the button.
  s.button->setY(80);  // scrolled up: its lower part slides under the mask
  EXPECT_EQ(s.rt.stage().hitTest({110, 115}), s.button);
  EXPECT_EQ(s.rt.stage().hitTest({110, 95}), nullptr);
}

TEST(Input, StageListenersHearMovesAndReleasesAnywhereUntilTheirOwnerDies) {
  Scene s;
  std::vector<Point> moves;
  int releases = 0;
  // The ref names the owner: once the button is destroyed below, the listener is no longer called.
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

// A small control takes a finger that lands beside it (its area grown about
// its centre to the touch size), never one on another control, one on a
// picture of its own layer that answers taps, or one on a layer above it.
TEST(Input, ASmallControlTakesATapBesideIt) {
  Runtime rt;
  Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
  auto add = [](Clip* parent, const char* name, Rect area, bool hand) {
    auto c = std::make_unique<Clip>();
    c->setName(name);
    c->setHitArea(Rect{0, 0, area.w, area.h});
    c->setPos(area.x, area.y);
    c->setButtonMode(hand);
    return parent->addChild(std::move(c));
  };
  Clip* room = add(root, "room", {0, 0, 0, 0}, false);
  Clip* wall = add(room, "wall", {0, 0, 800, 480}, false);  // answers taps itself, as a room's picture
  wall->on(EventType::Click, "say", [](const PointerEvent&) {});
  add(room, "spot", {400, 200, 20, 20}, true);
  Clip* hud = add(root, "hud", {0, 0, 0, 0}, false);
  add(hud, "menu", {100, 100, 40, 40}, true);    // grown to 64 x 64: 88..152 both ways
  add(hud, "big", {500, 100, 100, 100}, true);    // as large as a touch needs already
  add(hud, "left", {200, 300, 40, 40}, true);     // two side by side: each keeps its own
  add(hud, "right", {245, 300, 40, 40}, true);
  auto at = [&](double x, double y) {
    Clip* c = rt.stage().hitTest({x, y});
    return c ? c->name() : std::string("-");
  };
  const struct { double x, y; const char* name; } cases[] = {
      {120, 120, "menu"}, {92, 120, "menu"}, {148, 95, "menu"}, {120, 150, "menu"},
      {86, 120, "wall"},  {120, 154, "wall"},
      {410, 210, "spot"}, {410, 235, "wall"},  // the room's picture keeps its own taps
      {550, 150, "big"},  {495, 150, "wall"},
      {220, 320, "left"}, {265, 320, "right"}, {242, 320, "left"}, {243, 320, "right"},
      {290, 320, "right"}, {194, 320, "left"},
  };
  for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.name) << c.x << "," << c.y;

  // A picture that yields to its controls, or one without an answer, lets
  // the spot take the finger beside it.
  wall->setYieldsToControls(true);
  EXPECT_EQ(at(410, 235), "spot");
  EXPECT_EQ(at(410, 210), "spot");
  EXPECT_EQ(at(120, 120), "menu");
  wall->setYieldsToControls(false);
  wall->off(EventType::Click, "say");
  EXPECT_EQ(at(410, 235), "spot");
  // A layer above that takes every tap (a dialog) keeps them all.
  add(root, "dialog", {0, 0, 800, 480}, false);
  EXPECT_EQ(at(92, 120), "dialog");
  EXPECT_EQ(at(120, 120), "dialog");
}

}  // namespace
}  // namespace fh
