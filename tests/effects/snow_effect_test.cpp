#include "effects/snow_effect.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace fh {
namespace {

// A runtime with a plain root and one snow layer on it, random numbers seeded.
struct Snow : ::testing::Test {
  Runtime rt;
  Clip* root = nullptr;
  SnowEffect* snow = nullptr;

  void SetUp() override {
    rt.random().seed(7);
    root = rt.stage().setRoot(std::make_unique<Clip>());
    snow = root->add(std::make_unique<SnowEffect>());
  }
  void build() { snow->setComponentInspectorSetting(false); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) rt.step();
  }
  // Index of a flake of layer d whose drift lies on the given side of zero, away from it.
  size_t flakeWithDrift(int d, bool positive) const {
    for (size_t i = 0; i < snow->flakesPerLayer(); ++i) {
      const double v = snow->flakeDrift(d, i);
      if (positive ? v > 0.2 : v < -0.2) return i;
    }
    ADD_FAILURE() << "no flake with such a drift";
    return 0;
  }
};

TEST_F(Snow, DefaultsGive32LayersOf32FlakesLayerZeroLowestAndIgnorePointerInput) {
  EXPECT_EQ(snow->numOfFlakes(), 1000);
  EXPECT_DOUBLE_EQ(snow->blurCoeff(), 0.4);
  EXPECT_DOUBLE_EQ(snow->transitionDuration(), 2);
  EXPECT_DOUBLE_EQ(snow->wind(), 0);
  EXPECT_DOUBLE_EQ(snow->gravity(), 0.4);
  EXPECT_DOUBLE_EQ(snow->width(), kStageWidth);
  EXPECT_DOUBLE_EQ(snow->height(), kStageHeight);

  snow->setComponentInspectorSetting(true);  // still being configured
  EXPECT_FALSE(snow->built());
  EXPECT_EQ(snow->numChildren(), 0u);
  build();
  ASSERT_TRUE(snow->built());
  EXPECT_EQ(snow->numOfFlakes(), 32);
  EXPECT_EQ(snow->sampleCount(), 1u);

  // Backgrounds under the flakes; inside the flakes layer 0 first.
  ASSERT_EQ(snow->numChildren(), 2u);
  EXPECT_EQ(snow->childAt(0), snow->backgroundHolder());
  EXPECT_EQ(snow->childAt(1), snow->flakeContainer());
  Clip* flakes = snow->flakeContainer();
  ASSERT_EQ(flakes->numChildren(), size_t(SnowEffect::kLayers));
  for (int d = 0; d < SnowEffect::kLayers; ++d) {
    ASSERT_EQ(flakes->childAt(size_t(d)), snow->layer(d));
    ASSERT_EQ(snow->layer(d)->sprites().size(), 32u);
    const double s = SnowEffect::sizeFactor(d);
    for (size_t i = 0; i < 32; ++i) {
      const Point p = snow->flakePosition(d, i);
      EXPECT_TRUE(p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 480) << d << "/" << i;
      EXPECT_TRUE(snow->flakeDrift(d, i) >= -s && snow->flakeDrift(d, i) < s);
    }
  }

  // A second "configuration over" builds nothing new.
  const Sprite* before = snow->layer(0)->sprites().data();
  build();
  EXPECT_EQ(snow->layer(0)->sprites().data(), before);
  EXPECT_EQ(flakes->numChildren(), size_t(SnowEffect::kLayers));

  // Taps go through the snow to what lies below it.
  Clip* below = root->addChildAt(std::make_unique<Clip>(), 0);
  below->setHitArea(Rect{0, 0, 800, 480});
  EXPECT_EQ(rt.stage().hitTest({400, 240}), below);
}

TEST_F(Snow, PerLayerConstants) {
  struct Case {
    int d;
    double size, blur;
  };
  for (const Case& c : {Case{0, 6.0, 5.6}, Case{1, 330.0 / 75, 4.8}, Case{6, 330.0 / 175, 0.8},
                        Case{7, 330.0 / 195, 0.8}, Case{31, 330.0 / 675, 0.8}}) {
    EXPECT_NEAR(SnowEffect::sizeFactor(c.d), c.size, 1e-12) << c.d;
    EXPECT_NEAR(snow->blurRadius(c.d), c.blur, 1e-12) << c.d;
  }
  EXPECT_NEAR(SnowEffect::sizeFactor(7), 1.6923, 1e-4);
  EXPECT_NEAR(SnowEffect::sizeFactor(31), 0.4889, 1e-4);
}

TEST_F(Snow, FlakesPerLayerFromTheTotalWanted) {
  struct Case {
    int wanted;
    size_t perLayer;
  };
  for (const Case& c : {Case{1000, 32}, Case{0, 1}, Case{31, 1}, Case{32, 2}, Case{32767, 1024},
                        Case{-100, 0}}) {
    auto* s = root->add(std::make_unique<SnowEffect>());
    s->setNumOfFlakes(c.wanted);
    s->setComponentInspectorSetting(false);
    EXPECT_EQ(s->flakesPerLayer(), c.perLayer) << c.wanted;
    EXPECT_EQ(s->layer(31)->sprites().size(), c.perLayer) << c.wanted;
  }
}

// Wind 0, gravity 0.4: layers 0-7 step (v, 0.4 s) every tick; layers 8-31
// step twice that on the first tick of each pair and stand still on the second.
TEST_F(Snow, LayersMoveByTheirStepNearLayersEveryTickFarLayersDoubleEveryOther) {
  build();
  for (int d : {0, 7, 8, 31}) snow->setFlakePosition(d, 0, {400, 100});
  EXPECT_EQ(snow->ticker(), 0);
  for (int t = 1; t <= 4; ++t) {
    rt.step();
    EXPECT_EQ(snow->ticker(), t % 2);
    for (int d : {0, 7, 8, 31}) {
      const double s = SnowEffect::sizeFactor(d), v = snow->flakeDrift(d, 0);
      const int moves = d < 8 ? t : 2 * ((t + 1) / 2);  // far layers: 2 steps at ticks 1, 3, ...
      const Point p = snow->flakePosition(d, 0);
      EXPECT_NEAR(p.x, 400 + moves * v, 1e-3) << "layer " << d << " tick " << t;
      EXPECT_NEAR(p.y, 100 + moves * s * 0.4, 1e-3) << "layer " << d << " tick " << t;
    }
  }
  EXPECT_NEAR(SnowEffect::sizeFactor(0) * 0.4, 2.4, 1e-12);
}

TEST_F(Snow, FlakesWrapAtTheBottomAndSidesButNeverAtTheTop) {
  build();
  const double g0 = 2.4;  // layer 0's fall per tick
  const size_t right = flakeWithDrift(0, true), left = flakeWithDrift(0, false);
  std::vector<size_t> others;
  for (size_t i = 0; others.size() < 2; ++i)
    if (i != right && i != left) others.push_back(i);
  const size_t fall = others[0], top = others[1];
  const double vr = snow->flakeDrift(0, right), vl = snow->flakeDrift(0, left);
  const double vf = snow->flakeDrift(0, fall), vt = snow->flakeDrift(0, top);
  snow->setFlakePosition(0, right, {800 - vr / 2, 200});    // passes the right edge
  snow->setFlakePosition(0, left, {-16 - vl / 2, 200});     // passes x = -16
  snow->setFlakePosition(0, fall, {300, 480 - g0 + 0.01});  // falls just past the bottom
  snow->setFlakePosition(0, top, {300, -100});              // far above the top
  rt.step();
  const Point pr = snow->flakePosition(0, right), pl = snow->flakePosition(0, left);
  const Point pf = snow->flakePosition(0, fall), pt = snow->flakePosition(0, top);
  EXPECT_NEAR(pr.x, -16, 1e-4);
  EXPECT_NEAR(pr.y, 200 + g0, 1e-3);
  EXPECT_NEAR(pl.x, 800, 1e-4);
  EXPECT_NEAR(pf.y, -16, 1e-4);
  EXPECT_NEAR(pf.x, 300 + vf, 1e-3);  // x goes on unchanged by the wrap
  EXPECT_NEAR(pt.y, -100 + g0, 1e-3);
  EXPECT_NEAR(pt.x, 300 + vt, 1e-3);
}

TEST_F(Snow, WindAndGravityEaseOver72TicksEachOnItsOwn) {
  build();
  snow->setWind(1);
  EXPECT_DOUBLE_EQ(snow->wind(), 0);  // nothing changes before the next tick
  rt.step();
  EXPECT_DOUBLE_EQ(snow->wind(), 1.0 / 72);
  EXPECT_DOUBLE_EQ(snow->gravity(), 0.4);
  ticks(9);
  EXPECT_DOUBLE_EQ(snow->wind(), 10.0 / 72);
  snow->setGravity(0.1);  // a gravity change leaves the wind's easing alone
  ticks(62);
  EXPECT_EQ(snow->wind(), 1.0);  // the 72nd tick lands exactly on the target
  EXPECT_DOUBLE_EQ(snow->gravity(), 0.4 + (62.0 / 72) * (0.1 - 0.4));
  ticks(10);
  EXPECT_EQ(snow->gravity(), 0.1);  // exactly, though 0.4 + (0.1 - 0.4) is not
  EXPECT_EQ(snow->wind(), 1.0);
  ticks(5);
  EXPECT_EQ(snow->wind(), 1.0);

  // The flakes use the wind of the tick: layer 0 moves v + 6 w sideways.
  snow->setFlakePosition(0, 0, {400, 100});
  rt.step();
  EXPECT_NEAR(snow->flakePosition(0, 0).x, 400 + snow->flakeDrift(0, 0) + 6.0, 1e-3);

  // Not-a-number wind would poison every position: it is not taken.
  snow->setWind(std::nan(""));
  rt.step();
  EXPECT_EQ(snow->wind(), 1.0);
}

TEST_F(Snow, ANewSizeTakesEffectOnTheNextTickAndRescalesEveryFlake) {
  build();
  rt.step();  // the next tick would be one where layers 8-31 rest
  for (int d : {0, 31}) snow->setFlakePosition(d, 0, {300, 200});
  snow->setSize(1600, 960);
  EXPECT_DOUBLE_EQ(snow->width(), 800);  // only recorded so far
  rt.step();
  EXPECT_DOUBLE_EQ(snow->width(), 1600);
  EXPECT_DOUBLE_EQ(snow->height(), 960);
  EXPECT_EQ(snow->ticker(), 1);  // reset, so every layer moved and was rescaled
  for (int d : {0, 31}) {
    const double s = SnowEffect::sizeFactor(d), v = snow->flakeDrift(d, 0);
    const double steps = d < 8 ? 1 : 2;
    EXPECT_NEAR(snow->flakePosition(d, 0).x, (300 + steps * v) * 2, 1e-3) << d;
    EXPECT_NEAR(snow->flakePosition(d, 0).y, (200 + steps * s * 0.4) * 2, 1e-3) << d;
  }
  // Later ticks do not scale again.
  const Point p = snow->flakePosition(0, 0);
  rt.step();
  EXPECT_NEAR(snow->flakePosition(0, 0).y, p.y + 2.4, 1e-3);

  // From a zero size there is nothing to scale: positions survive instead of becoming infinite.
  snow->setSize(0, 0);
  rt.step();
  snow->setSize(800, 480);
  rt.step();
  const Point q = snow->flakePosition(0, 0);
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

// A tick moves pictures and nothing else: the sprite arrays and the flake
// pictures they point at stay where they are, through wind changes and resizes.
TEST_F(Snow, TicksNeitherReallocateSpritesNorRedrawPictures) {
  snow->setFlakeSamples({"SnowFlakeSoft", "SnowFlakeStar"});
  build();
  struct Seen {
    const Sprite* data;
    size_t capacity;
    const PixelBuffer* first;
    uint64_t version;
  };
  auto look = [&] {
    std::vector<Seen> v;
    for (int d = 0; d < SnowEffect::kLayers; ++d) {
      const auto& s = snow->layer(d)->sprites();
      v.push_back({s.data(), s.capacity(), s[0].buffer, s[0].buffer->version});
    }
    return v;
  };
  const std::vector<Seen> before = look();
  snow->setWind(-2);
  ticks(3);
  snow->setSize(1024, 768);
  ticks(80);
  const std::vector<Seen> after = look();
  for (int d = 0; d < SnowEffect::kLayers; ++d) {
    EXPECT_EQ(after[size_t(d)].data, before[size_t(d)].data);
    EXPECT_EQ(after[size_t(d)].capacity, before[size_t(d)].capacity);
    EXPECT_EQ(after[size_t(d)].first, before[size_t(d)].first);
    EXPECT_EQ(after[size_t(d)].version, before[size_t(d)].version);
  }
}

TEST_F(Snow, SamplesByClassNameUnknownNamesGiveTheWhiteCircle) {
  snow->setFlakeSamples({"SnowFlakeStar", "NoSuchFlake", "SnowFlakeSoft"});
  build();
  ASSERT_EQ(snow->sampleCount(), 3u);
  // Padded by the layer's blur on each side: 1 + int(2 b + w) pixels.
  EXPECT_EQ(snow->flakePicture(0, 0).width, 1 + int(2 * 5.6 + 15));
  EXPECT_EQ(snow->flakePicture(0, 1).width, 22);  // the default circle of radius 5
  EXPECT_EQ(snow->flakePicture(0, 2).width, 1 + int(2 * 5.6 + 12));
  EXPECT_EQ(snow->flakePicture(31, 1).width, 12);
  // Flake i of a layer shows sample i mod 3 of that layer.
  for (int d : {0, 20}) {
    const auto& sprites = snow->layer(d)->sprites();
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(sprites[i].buffer, &snow->flakePicture(d, i % 3));
  }
  // Positions are the pictures' corners whatever their sizes.
  snow->setFlakePosition(0, 0, {100, 100});
  snow->setFlakePosition(0, 1, {100, 100});
  EXPECT_NEAR(snow->layer(0)->sprites()[0].x - snow->layer(0)->sprites()[1].x, (27 - 22) / 2.0, 1e-6);
  EXPECT_NEAR(snow->flakePosition(0, 0).x, 100, 1e-4);
}

TEST_F(Snow, ATickKeepsTheSnowStillWhileItsFlakesAreDetached) {
  build();
  const Point p = snow->flakePosition(0, 0);
  snow->detachFlakes();
  EXPECT_FALSE(snow->flakesAttached());
  ticks(3);
  EXPECT_EQ(snow->flakePosition(0, 0).y, p.y);
  EXPECT_EQ(snow->ticker(), 0);
  EXPECT_EQ(snow->loadCnt(), 0);  // the countdown waits too
}

}  // namespace
}  // namespace fh
