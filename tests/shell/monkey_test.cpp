// A monkey: thousands of random taps, drags, keys and focus changes on the
// real game. Nothing may crash (CI runs this under the sanitizers) and the
// game's invariants must hold after every step.
#include <gtest/gtest.h>

#include <map>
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
      // Hand out what a scene would: a new item (marked taken, so the house
      // never hands it out again), or a star.
      static const std::map<int, bool*> kTaken = {
          {1, &MyVar::lock_taken},     {2, &MyVar::stone_taken},    {3, &MyVar::knife1_taken},
          {4, &MyVar::knife_taken},    {6, &MyVar::hammer_taken},   {8, &MyVar::chain_taken},
          {9, &MyVar::book_taken},     {11, &MyVar::cloth_taken},   {12, &MyVar::finalkey_taken},
          {13, &MyVar::spary_taken},   {15, &MyVar::key1_taken},    {16, &MyVar::crowbar_taken},
          {17, &MyVar::towels_taken},  {19, &MyVar::gan_taken},     {20, &MyVar::key2_taken},
          {21, &MyVar::battery_taken}, {22, &MyVar::spanner_taken}, {23, &MyVar::book1_taken},
          {24, &MyVar::shape_taken},   {25, &MyVar::broom1_taken},  {26, &MyVar::top_taken},
          {27, &MyVar::tool_taken},    {28, &MyVar::lock1_taken},   {29, &MyVar::paper_taken},
          {30, &MyVar::stick_taken},   {32, &MyVar::tupe_taken},    {33, &MyVar::paper2_taken}};
      Ads& r = root();
      const int id = uni(1, 33);
      const bool held = std::find(r.array.begin(), r.array.end(), id) != r.array.end();
      auto taken = kTaken.find(id);
      if (id != 5 && (taken == kTaken.end() || *taken->second)) {
        // not an object of the house, or already found: nothing to hand out
      } else if (id == 5 && held) {
        MyVar::IconCount += 1;
        r.icon_text();
        r.subtakeInv1(5);
      } else if (!held && r.array.size() < 22) {
        if (id == 5) MyVar::IconCount = 1;
        if (taken != kTaken.end()) *taken->second = true;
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
