#pragma once
// A game in the house: helpers to open a close-up, find a clip by its class,
// put an item into the bar and select it, use it on a target and take what a
// clip offers. Taps go through the automation driver, so they meet the
// game's own hit testing and input lock.
#include <optional>
#include <string>

#include "engine/layout_library.h"
#include "scenes/scene_controller.h"
#include "tests/shell/game_fixture.h"

namespace fh::testing {

// Where a close-up is: a scene's frame label and its spot number.
struct Place {
  std::string label;
  int spot = 0;
};

class HouseTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ok(kToMain);
  }

  // The scene (or close-up k of it) as a player arrives there.
  void enter(const std::string& label, int spot = 0) {
    MyVar::TopCount = 0;
    root().gotoAndStop(label == "f4" ? "f5" : "f4");
    MyVar::TopCount = spot;
    root().gotoAndStop(label);
    settle(100);
  }
  void enter(const Place& p) { enter(p.label, p.spot); }

  // The close-up whose frame 2 holds a clip of this class, searched in the
  // spot layouts of every scene (and inside layout-only parts); a clip in a
  // spot's room look is found in the room (spot 0).
  static std::optional<Place> whereIs(const std::string& cls) {
    for (int frame : {2, 1})
      for (const SceneRow& s : sceneRows())
        for (int k = 1; k <= int(s.spots.size()); ++k)
          if (holds(spotClass(s, k), cls, frame, 0)) return Place{s.label, frame == 2 ? k : 0};
    return std::nullopt;
  }
  static bool holds(const std::string& layoutName, const std::string& cls, int frame, int depth) {
    const Layout* l = LayoutLibrary::find(layoutName);
    if (!l || depth > 3) return false;
    for (const ChildSpec& c : l->children) {
      if (frame && (frame < c.from || frame > c.to)) continue;
      if (c.cls == cls) return true;
      if (!c.cls.empty() && holds(c.cls, cls, 0, depth + 1)) return true;
    }
    return false;
  }

  Clip* live(const std::string& cls) { return findClass(root(), cls); }
  static Clip* findClass(Clip& c, const std::string& cls) {
    if (c.className() == cls) return &c;
    for (size_t i = 0; i < c.numChildren(); ++i)
      if (Clip* f = findClass(*c.childAt(i), cls)) return f;
    return nullptr;
  }

  void settle(double ms) { game.rt.advance(ms); }
  // Saves, forgets everything in memory and takes Continue from the title,
  // as a new program run would.
  void saveAndContinue() {
    root().saveFun();
    MyVar::reset_fun();
    root().gotoAndStop("playpage");
    settle(100);
    ok("tap root/loadbtn");
    settle(500);
  }
  bool locked() { return game.rt.stage().inputLocked(); }
  bool held(int item) {
    for (int id : root().array)
      if (id == item) return true;
    return false;
  }

  // The item arrives in the bar as if found (its arrival plays out).
  void give(int item) {
    if (item == 5) {
      MyVar::IconCount += 1;
      if (MyVar::IconCount > 1) {
        root().icon_text();
        return;
      }
      root().icon_text();
    }
    root().subtakeInv(item);
    settle(2500);
  }
  // Selects an item as a press on its icon does.
  void select(int item) {
    Clip* md = root().icon(item);
    ASSERT_NE(md, nullptr);
    root().pannalscontentclicks(*md);
  }
  void tap(const std::string& cls, const std::string& child) { ok("tap " + cls + "/" + child); }
  void press(const std::string& cls, const std::string& child) { ok("press " + cls + "/" + child); }
  // Uses a held item on a target and lets the animation play out.
  void use(int item, const std::string& cls, const std::string& target = "w2") {
    select(item);
    tap(cls, target);
    settle(6000);
  }
  // Takes what a clip offers and lets the arrival play out.
  void take(const std::string& cls, const std::string& child) {
    press(cls, child);
    settle(2500);
  }
};

}  // namespace fh::testing
