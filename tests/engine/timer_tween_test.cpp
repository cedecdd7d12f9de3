#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace fh {
namespace {

TEST(Timers, FireInDueOrderOnTheVirtualClock) {
  Runtime rt;
  std::vector<std::string> log;
  rt.setTimeout(100, {}, [&] { log.push_back("100"); });
  rt.setTimeout(50, {}, [&] { log.push_back("50a"); });
  rt.setTimeout(50, {}, [&] { log.push_back("50b"); });  // same due time: in order added
  const TimerId every = rt.setInterval(40, {}, [&] { log.push_back("tick"); });
  rt.advance(99);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "50a", "50b", "tick"}));
  rt.advance(1);
  EXPECT_EQ(log.back(), "100");
  rt.clearTimer(every);
  rt.advance(1000);
  EXPECT_EQ(log.size(), 5u);
}

TEST(Timers, ARepeatingTimerKeepsItsPeriodWithoutDrift) {
  Runtime rt;
  int n = 0;
  rt.setInterval(1000, {}, [&] { ++n; });
  rt.advance(59999);
  EXPECT_EQ(n, 59);
  rt.advance(1);
  EXPECT_EQ(n, 60);
}

// A window's script advances the clock in whatever pieces the wall clock
// gives; pieces that add up to two seconds must reach the second tick, even
// when their sum in floating point falls a hair short of it.
TEST(Timers, ATimeAdvancedInPiecesReachesTheTimersItAddsUpTo) {
  Runtime rt;
  rt.advance(1010);  // between two frames, as a script's taps leave it
  int n = 0;
  rt.setInterval(1000, {}, [&] { ++n; });
  const int pieces = 257;  // 2000 / 257 ms each: from 1010 they add up to 3009.99999999998
  for (int i = 0; i < pieces; ++i) rt.advance(2000.0 / pieces);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(rt.frames(), 90u);
}

TEST(Timers, ATimerMayCancelItselfOrAnotherDueAtTheSameTime) {
  Runtime rt;
  int a = 0, b = 0;
  TimerId second = 0;
  TimerId first = rt.setInterval(10, {}, [&] {
    ++a;
    rt.clearTimer(first);
    rt.clearTimer(second);
  });
  second = rt.setTimeout(10, {}, [&] { ++b; });
  rt.advance(100);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

struct EaseCase {
  Ease e;
  double at;
  double expect;
};

TEST(Tweens, EasingsAtKnownPoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.25, 0.25},   {Ease::QuadOut, 0.5, 0.75},  {Ease::QuadIn, 0.5, 0.25},
      {Ease::SineIn, 0.5, 1 - std::cos(M_PI / 4)},              {Ease::BounceOut, 1 / 2.75, 1.0},
      {Ease::BounceOut, 0.5, 0.765625},                          {Ease::QuadOut, 1.0, 1.0},
      {Ease::BounceOut, 0.0, 0.0},
  };
  for (auto& c : cases) EXPECT_NEAR(ease(c.e, c.at), c.expect, 1e-9) << int(c.e) << " at " << c.at;
}

TEST(Tweens, EndExactlyOnTheTargetAndCallBackOnce) {
  Runtime rt;
  Clip* c = rt.stage().setRoot(std::make_unique<Clip>());
  c->setPos(10, 10);
  int done = 0;
  rt.tween(*c, TweenTo{}.toPos(390.3, 200.7).toScale(2.5).toAlpha(0).toRotation(33), 1000,
           Ease::BounceOut, [&] { ++done; });
  rt.advance(500);
  EXPECT_GT(c->x(), 10);
  EXPECT_LT(c->x(), 390.3);
  EXPECT_EQ(done, 0);
  rt.advance(600);
  EXPECT_EQ(c->x(), 390.3);
  EXPECT_EQ(c->y(), 200.7);
  EXPECT_EQ(c->scaleX(), 2.5);
  EXPECT_EQ(c->alpha(), 0);
  EXPECT_EQ(c->rotation(), 33);
  EXPECT_EQ(done, 1);
  rt.advance(1000);
  EXPECT_EQ(done, 1);
}

TEST(Tweens, QuadOutIsTheDefaultAndADelayHoldsTheStart) {
  Runtime rt;
  Clip* c = rt.stage().setRoot(std::make_unique<Clip>());
  rt.tween(*c, TweenTo{}.toX(100), 1000, Ease::QuadOut, {}, 500);
  rt.advance(400);
  EXPECT_EQ(c->x(), 0);
  c->setX(20);  // the start value is read when the tween begins
  rt.advance(600);
  EXPECT_NEAR(c->x(), 20 + 80 * 0.75, 1.5);
}

TEST(Tweens, AlongACurvePassesThroughEveryPointAndEndsOnTheLast) {
  const std::vector<Point> pts{{0, 0}, {100, 50}, {200, 0}};
  EXPECT_NEAR(curvePoint(pts, 0.5).x, 100, 1e-9);
  EXPECT_NEAR(curvePoint(pts, 0.5).y, 50, 1e-9);
  Runtime rt;
  Clip* c = rt.stage().setRoot(std::make_unique<Clip>());
  rt.tweenAlong(*c, {{100, 50}, {200, 0}}, 900, Ease::Linear);
  rt.advance(450);
  EXPECT_NEAR(c->x(), 100, 4);
  EXPECT_NEAR(c->y(), 50, 4);
  rt.advance(500);
  EXPECT_EQ(c->x(), 200);
  EXPECT_EQ(c->y(), 0);
}

}  // namespace
}  // namespace fh
