// The reveal: while Space is held, or after a long press on an empty part of
// the stage, every armed clip of the view wears a ring; letting go takes the
// rings away. It changes neither the game nor which clip a tap reaches.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/script_driver.h"
#include "engine/stage.h"
#include "scenes/answers.h"
#include "scenes/reveal.h"
#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

class Reveal : public HouseTest {
 protected:
  RevealLayer& layer() {
    auto* l = dynamic_cast<RevealLayer*>(root().findChild("reveal"));
    EXPECT_NE(l, nullptr);
    return *l;
  }
  // The clip a tap at p reaches first (its own handler or an ancestor's).
  Clip* reached(Point p) { return game.rt.stage().hitTest(p); }
  static Point centre(const Rect& b) { return {b.x + b.w / 2, b.y + b.h / 2}; }
  bool reaches(Point p, const Clip& c) {
    for (Clip* h = reached(p); h; h = h->parent())
      if (h == &c) return true;
    return false;
  }
  std::string state() {
    std::ostringstream s;
#define FH_DUMP(type, name, def) s << #name << '=' << MyVar::name << ' ';
    FH_MYVAR_ALL(FH_DUMP)
#undef FH_DUMP
    s << root().currentLabel() << ' ' << root().timerunss;
    return s.str();
  }
};

// The contact sheet's "every step done, nothing taken" flags.
std::string everyStepDone() {
  std::ifstream in(FH_TEST_SCRIPT_DIR "/../../scripts/contact-sheet.fhs");
  std::string line, out;
  bool on = false;
  while (std::getline(in, line)) {
    if (line.rfind("# Every step done", 0) == 0) on = true;
    else if (on && line.rfind("set flag:", 0) != 0) break;
    else if (on) out += line + "\n";
  }
  return out;
}

// In every room and close-up of the contact sheet, as a new game finds them
// and with every step done, the rings sit on exactly the armed clips of the
// view: each armed clip a tap reaches has its ring, centred on it, and no
// ring is on anything else (the scenery's lines, the bar, the clock or the
// menu button). Holding Space changes no tap.
TEST_F(Reveal, RingsEveryArmedClipOfEveryRoomAndCloseUp) {
  const std::string done = everyStepDone();
  ASSERT_NE(done.find("set flag:click12 true"), std::string::npos) << done;
  std::vector<ClipRef> armed;
  std::function<void(Clip&)> collect = [&](Clip& c) {
    if (!c.visible()) return;
    if (c.buttonMode() && c.mouseEnabled() &&
        (c.hasListeners(EventType::Click) || c.hasListeners(EventType::Press)))
      armed.push_back(c.ref());
    for (size_t i = 0; i < c.numChildren(); ++i) collect(*c.childAt(i));
  };
  int viewsWithRings = 0;
  for (bool solved : {false, true}) {
    for (const SceneRow& s : sceneRows()) {
      for (int k = 0; k <= int(s.spots.size()); ++k) {
        SCOPED_TRACE(std::string(s.label) + " spot " + std::to_string(k) + (solved ? " solved" : " new"));
        MyVar::reset_fun();
        if (solved) ok(done);
        enter(s.label, k);
        armed.clear();
        if (k == 0) {
          collect(*live(s.wrapper));
        } else {
          collect(*live(s.controller)->findChild(numbered("m", k)));
          collect(*live(s.wrapper)->findChild("Down_btn"));
        }
        for (const char* a : {"Left_btn", "Right_btn", "Up_btn", "Down_btn"}) collect(root().child(a));
        // What each armed clip's centre reaches, before the reveal.
        std::vector<std::pair<Point, Clip*>> before;
        for (const ClipRef& r : armed) {
          const Point p = centre(globalBounds(*r.get()));
          before.emplace_back(p, reached(p));
        }
        ok("key space\nwait 40\n");
        ASSERT_TRUE(layer().showing());
        const auto& rings = layer().rings();
        EXPECT_EQ(layer().numChildren(), rings.size());
        viewsWithRings += rings.empty() ? 0 : 1;
        // Every ring is on an armed clip of this view, centred on it; never on scenery.
        for (const RevealRing& ring : rings) {
          Clip* t = ring.target.get();
          ASSERT_NE(t, nullptr);
          const bool ofView = std::find(armed.begin(), armed.end(), ring.target) != armed.end();
          EXPECT_TRUE(ofView) << "a ring on " << t->className() << " " << t->name();
          EXPECT_FALSE(isSceneryLine(*t)) << t->name();
          const Point want = centre(globalBounds(*t));
          const Point at{ring.box.x + ring.box.w / 2, ring.box.y + ring.box.h / 2};
          EXPECT_NEAR(at.x, want.x, 1) << t->name();
          EXPECT_NEAR(at.y, want.y, 1) << t->name();
        }
        // Every armed clip whose centre a tap reaches has its ring.
        for (const ClipRef& r : armed) {
          Clip* a = r.get();
          const Point p = centre(globalBounds(*a));
          if (p.x < 0 || p.y < 0 || p.x >= 800 || p.y >= 480 || !reaches(p, *a)) continue;
          bool ringed = false;
          for (const RevealRing& ring : rings) ringed = ringed || ring.target == r;
          EXPECT_TRUE(ringed) << "no ring on " << a->className() << " " << a->name();
        }
        // The rings take no taps.
        for (const auto& [p, hit] : before) EXPECT_EQ(reached(p), hit) << p.x << "," << p.y;
        ok("keyup space\nwait 40\n");
        EXPECT_FALSE(layer().showing());
        EXPECT_EQ(layer().numChildren(), 0u);
      }
    }
  }
  EXPECT_GT(viewsWithRings, 60);
}

// The first point of the stage (on a coarse grid) where a press reaches no
// clip that takes input.
std::optional<Point> emptyPoint(const Stage& stage) {
  for (double y = 120; y < 400; y += 10)
    for (double x = 160; x < 700; x += 10) {
      bool takes = false;
      for (Clip* h = stage.hitTest({x, y}); h; h = h->parent())
        takes = takes || ((h->hasListeners(EventType::Click) || h->hasListeners(EventType::Press)) &&
                          !isSceneryLine(*h));
      if (!takes) return Point{x, y};
    }
  return std::nullopt;
}

// A long press on an empty part of the stage reveals after 600 ms and the
// release ends it; a press on a clip that takes input, or a short tap,
// reveals nothing. Neither changes the game.
TEST_F(Reveal, ALongPressOnAnEmptyPartRevealsUntilReleased) {
  enter("main");
  const std::optional<Point> empty = emptyPoint(game.rt.stage());
  ASSERT_TRUE(empty.has_value());
  std::ostringstream at;
  at << empty->x << ' ' << empty->y;
  const std::string before = state();
  ok("move " + at.str() + "\n");
  game.rt.queuePointer(PointerAction::Down, *empty);
  game.rt.deliverInput();
  settle(kRevealPressMs - 30);
  EXPECT_FALSE(layer().showing());
  settle(60);
  EXPECT_TRUE(layer().showing());
  EXPECT_FALSE(layer().rings().empty());
  settle(2000);
  EXPECT_TRUE(layer().showing());
  game.rt.queuePointer(PointerAction::Up, *empty);
  game.rt.deliverInput();
  EXPECT_FALSE(layer().showing());
  EXPECT_EQ(layer().numChildren(), 0u);
  // A quick tap there reveals nothing.
  ok("tapxy " + at.str() + "\nwait 1000\n");
  EXPECT_FALSE(layer().showing());
  EXPECT_EQ(state().substr(0, state().rfind(' ')), before.substr(0, before.rfind(' ')));

  // The clock's box only says again what it counts: a long press there rings too.
  ok("press root/timer_plate\nwait 700\n");
  EXPECT_TRUE(layer().showing());
  ok("release root/timer_plate\nwait 100\n");
  EXPECT_FALSE(layer().showing());

  // A press held on an armed spot stays that spot's: no reveal, and its click on release.
  ok("press Symbol266_113/m1\nwait 1500\n");
  EXPECT_FALSE(layer().showing());
  ok("release Symbol266_113/m1\nwait 300\n");
  EXPECT_EQ(MyVar::TopCount, 1);
}

// Space held through a trip to the background: the reveal ends there, since
// the key's release may never arrive.
TEST_F(Reveal, GoingToTheBackgroundEndsTheReveal) {
  enter("f2");
  ok("key space\nwait 100\n");
  EXPECT_TRUE(layer().showing());
  ok("app deactivate\napp activate\nwait 100\n");
  EXPECT_FALSE(layer().showing());
}

}  // namespace
}  // namespace fh::testing
