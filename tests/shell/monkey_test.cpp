// A monkey: thousands of random taps, drags, keys and focus changes on the
// real game. Nothing may crash (CI runs this under the sanitizers) and the
// game's invariants must hold after every step.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "game_fixture.h"
#include "inventory/inventory_bar.h"

namespace fh::testing {
namespace {

class Monkey : public GameTest {
 protected:
  void checkInvariants(int step) {
    Ads& r = root();
    std::set<int> seen(r.array.begin(), r.array.end());
    ASSERT_EQ(seen.size(), r.array.size()) << "an id held twice at step " << step;
    ASSERT_LE(r.array.size(), 22u) << step;
    for (int id : r.array) ASSERT_TRUE(id >= 1 && id <= 40) << step;
    int selected = 0;
    for (int id = 1; id <= 40; ++id)
      if (Clip* md = r.icon(id); md && md->currentFrame() == 2) ++selected;
    ASSERT_LE(selected, 1) << "two icons selected at step " << step;
    ASSERT_GE(r.currentFrame(), 2) << "back on the loader at step " << step;
  }
};

TEST_F(Monkey, RandomPlayKeepsTheGameWhole) {
  std::mt19937 rng(7);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  game.rt.advance(6300);
  int gifts = 0;
  for (int step = 0; step < 5000 && !game.app->exited; ++step) {
    const int what = uni(0, 99);
    Stage& st = game.rt.stage();
    const Point p{double(uni(0, 799)), double(uni(0, 479))};
    if (what < 70) {
      game.rt.queuePointer(PointerAction::Down, p);
      game.rt.queuePointer(PointerAction::Up, p);
      game.rt.deliverInput();
    } else if (what < 78) {
      game.rt.queuePointer(PointerAction::Down, p);
      game.rt.deliverInput();
      game.rt.advance(uni(0, 200));
      game.rt.queuePointer(PointerAction::Up, {double(uni(0, 799)), double(uni(0, 479))});
      game.rt.deliverInput();
    } else if (what < 90) {
      game.rt.advance(uni(1, 2500));
    } else if (what < 93) {
      game.rt.dispatchAppEvent(uni(0, 1) ? AppEvent::Deactivate : AppEvent::Activate);
    } else if (what < 95) {
      // Never the loader keys: Back opens the dialog, which the monkey may answer No.
      game.rt.dispatchKey(HardwareKey::Back);
    } else if (root().currentFrame() >= 4 && root().currentFrame() <= 10 && !st.inputLocked() &&
               gifts < 60) {
      // Hand out what a scene would: a new item, or a star.
      Ads& r = root();
      const int id = uni(1, 33);
      const bool held = std::find(r.array.begin(), r.array.end(), id) != r.array.end();
      if (id == 5 && held) {
        MyVar::IconCount += 1;
        r.icon_text();
        r.subtakeInv1(5);
      } else if (!held && r.array.size() < 22) {
        if (id == 5) MyVar::IconCount = 1;
        st.pointerMove(p);
        r.subtakeInv(id);
      }
      ++gifts;
    }
    // Yes in the exit dialog would end the run; the monkey always says No.
    if (Clip* d = root().findChild("ext_level"); d && d->y() == 0) root().ETween3();
    checkInvariants(step);
    if (HasFatalFailure()) return;
  }
  // Whatever happened, the input lock comes off once the animations are over.
  game.rt.advance(3000);
  EXPECT_FALSE(game.rt.stage().inputLocked() && root().currentFrame() != 11);
}

}  // namespace
}  // namespace fh::testing
