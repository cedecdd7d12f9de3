// Destroying clips from inside their own handlers, frame actions, timers and
// tweens must never touch freed memory; these run under AddressSanitizer in CI.
#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace fh {
namespace {

Clip* addBox(Clip* parent, const char* name) {
  auto c = std::make_unique<Clip>();
  c->setName(name);
  c->setHitArea(Rect{0, 0, 100, 100});
  return parent->addChild(std::move(c));
}

TEST(Lifetime, AClipDestroyedInsideItsOwnHandlerFinishesSafely) {
  Runtime rt;
  Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
  Clip* b = addBox(root, "b");
  int after = 0;
  b->on(EventType::Press, "kill", [b, &after](const PointerEvent&) {
    b->removeFromParent();
    b->setX(5);  // still our memory until the step ends
    ++after;
  });
  b->on(EventType::Press, "second", [&](const PointerEvent&) { ++after; });  // not run: clip gone
  bool rootHeard = false;
  root->on(EventType::Press, "r", [&](const PointerEvent& e) { rootHeard = !e.target.get(); });
  rt.stage().pointerDown({10, 10});
  rt.stage().pointerUp({10, 10});  // no click on a dead clip
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(rootHeard);  // bubbling goes on, the target resolves to nothing
  EXPECT_EQ(root->findChild("b"), nullptr);
  rt.step();
}

TEST(Lifetime, TimersAndTweensOfADestroyedClipAreDropped) {
  Runtime rt;
  Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
  Clip* b = addBox(root, "b");
  int fired = 0;
  rt.setTimeout(100, b->ref(), [&] { ++fired; });
  rt.tween(*b, TweenTo{}.toX(100), 200, Ease::Linear, [&] { ++fired; });
  rt.advance(50);
  ClipRef ref = b->ref();
  root->destroyChild(b);
  EXPECT_FALSE(ref.get());
  rt.advance(500);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(rt.timers().size(), 0u);
  EXPECT_EQ(rt.tweens().size(), 0u);
}

// A frame action that sends its own parent to a frame where it does not exist.
const Layout kHost = {3, {}, {{"kid", "LifetimeSelfRemover", "", 1, 1, {}}}};
struct Host : Clip {
  Host() : Clip(&kHost) { frame(1, [this] { stop(); }); }
};
struct LifetimeSelfRemover : Clip {
  static int ranAfter;
  explicit LifetimeSelfRemover(const std::string& cls) {
    setClassName(cls);
    frame(1, [this] {
      parent()->gotoAndStop(2);  // destroys this clip while its action runs
      setAlpha(0.5);
      if (!alive()) ++ranAfter;
    });
  }
};
int LifetimeSelfRemover::ranAfter = 0;
const bool kRemoverRegistered = registerGameClip<LifetimeSelfRemover>("LifetimeSelfRemover");

TEST(Lifetime, AFrameActionWhoseGotoDestroysItsOwnClip) {
  Runtime rt;
  auto host = std::make_unique<Host>();
  Host* h = host.get();
  Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
  root->addChild(std::move(host));
  EXPECT_EQ(h->currentFrame(), 2);
  EXPECT_EQ(h->findChild("kid"), nullptr);
  EXPECT_EQ(LifetimeSelfRemover::ranAfter, 1);
  const size_t live = Clip::liveCount();
  rt.step();  // the graveyard is emptied
  EXPECT_LT(Clip::liveCount(), live);
}

TEST(Lifetime, AHandlerThatReplacesTheWholeTree) {
  Runtime rt;
  Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
  Clip* b = addBox(root, "b");
  Clip* inner = addBox(b, "inner");
  inner->on(EventType::Click, "swap", [&](const PointerEvent&) { root->destroyChild(b); });
  b->on(EventType::Click, "parent", [&](const PointerEvent&) { ADD_FAILURE() << "b is gone"; });
  rt.queuePointer(PointerAction::Down, {10, 10});
  rt.queuePointer(PointerAction::Up, {10, 10});
  rt.step();
  EXPECT_EQ(root->numChildren(), 0u);
}

}  // namespace
}  // namespace fh
