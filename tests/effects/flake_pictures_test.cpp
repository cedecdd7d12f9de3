// The pictures behind the snow: the blur, the drawn flake samples and the
// pre-rendered per-layer flake buffers.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/flake_samples.h"
#include "effects/pixel_draw.h"
#include "effects/snow_effect.h"
#include "engine/bitmap.h"
#include "engine/runtime.h"

namespace fh {
namespace {

double alphaSum(const PixelBuffer& b) {
  double s = 0;
  for (size_t i = 3; i < b.rgba.size(); i += 4) s += b.rgba[i] / 255.0;
  return s;
}

// Alpha-weighted centre of the picture, in pixel coordinates (pixel centres at +0.5).
Point alphaCentre(const PixelBuffer& b) {
  double sx = 0, sy = 0, sa = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const double a = b.at(x, y)[3];
      sx += a * (x + 0.5);
      sy += a * (y + 0.5);
      sa += a;
    }
  return {sx / sa, sy / sa};
}

PixelBuffer dot(int size, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  PixelBuffer p(size, size);
  uint8_t* px = p.at(x, y);
  px[0] = r, px[1] = g, px[2] = b, px[3] = 255;
  return p;
}

TEST(Blur, SpreadsABoxEvenlyAndKeepsTheTotal) {
  PixelBuffer p = dot(21, 10, 10, 255, 255, 255);
  blurBuffer(p, 2, 2, 1);  // a 5 x 5 box
  EXPECT_NEAR(p.at(10, 10)[3], 255.0 / 25, 1);
  EXPECT_NEAR(p.at(12, 8)[3], 255.0 / 25, 1);
  EXPECT_EQ(p.at(13, 10)[3], 0);
  EXPECT_NEAR(alphaSum(p), 1.0, 0.05);

  PixelBuffer q = dot(31, 15, 15, 255, 255, 255);
  blurBuffer(q, 3, 1, 2);  // two passes reach twice as far, still conserving
  EXPECT_GT(q.at(21, 15)[3], 0);
  EXPECT_EQ(q.at(22, 15)[3], 0);
  EXPECT_GT(q.at(15, 17)[3], 0);
  EXPECT_EQ(q.at(15, 18)[3], 0);
  EXPECT_NEAR(alphaSum(q), 1.0, 0.05);
}

TEST(Blur, FractionalRadiiWeightTheOuterTaps) {
  PixelBuffer p = dot(9, 4, 4, 255, 255, 255);
  blurBufferFractional(p, 0.5, 0, 1);  // weights 1/4, 1/2, 1/4
  EXPECT_NEAR(p.at(4, 4)[3], 127.5, 1);
  EXPECT_NEAR(p.at(3, 4)[3], 63.75, 1);
  EXPECT_NEAR(p.at(5, 4)[3], 63.75, 1);
  EXPECT_EQ(p.at(4, 3)[3], 0);  // no vertical blur

  // Whole radii agree with the integer blur; a radius of 0 changes nothing.
  PixelBuffer a = dot(15, 7, 7, 200, 100, 50), b = a, c = a;
  blurBuffer(a, 2, 1, 2);
  blurBufferFractional(b, 2.0, 1.0, 2);
  EXPECT_EQ(a.rgba, b.rgba);
  blurBufferFractional(c, 0, 0, 2);
  EXPECT_EQ(c.rgba, dot(15, 7, 7, 200, 100, 50).rgba);
}

TEST(Blur, TransparentSurroundingsNeverDarkenTheColour) {
  PixelBuffer p(12, 12);
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 8; ++x) {
      uint8_t* px = p.at(x, y);
      px[0] = 255, px[1] = 40, px[2] = 0, px[3] = 255;
    }
  blurBuffer(p, 2, 2, 2);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const uint8_t* px = p.at(x, y);
      if (px[3] < 8) continue;  // colour of nearly transparent pixels is rounding noise
      EXPECT_NEAR(px[0], 255, 2) << x << "," << y;
      EXPECT_NEAR(px[1], 40, 2) << x << "," << y;
    }
}

TEST(Blur, ABufferWhosePixelsDoNotMatchItsSizeIsLeftAlone) {
  PixelBuffer p(4, 4);
  p.rgba.assign(10, 255);
  blurBuffer(p, 3, 3, 2);
  EXPECT_EQ(p.rgba, std::vector<uint8_t>(10, 255));
}

TEST(FlakeSamples, DrawCentredOnTheirOriginAtTheAskedScale) {
  for (const char* name : {"SnowFlakeRound", "SnowFlakeSoft", "SnowFlakeStar"}) {
    std::unique_ptr<Clip> c = Clip::create(name);
    ASSERT_TRUE(c) << name;
    Rect r;
    ASSERT_TRUE(flakeSampleBounds(*c, r)) << name;
    EXPECT_DOUBLE_EQ(r.x, -r.w / 2) << name;
    PixelBuffer big(40, 40), small(40, 40);
    ASSERT_TRUE(renderFlakeSample(*c, big, 17, 23, 2.0));
    ASSERT_TRUE(renderFlakeSample(*c, small, 17, 23, 1.0));
    const Point centre = alphaCentre(big);
    EXPECT_NEAR(centre.x, 17, 0.05) << name;
    EXPECT_NEAR(centre.y, 23, 0.05) << name;
    EXPECT_NEAR(alphaSum(big) / alphaSum(small), 4.0, 0.2) << name;  // area goes with scale squared
  }
  // A plain clip is no flake.
  Clip plain;
  Rect r;
  EXPECT_FALSE(flakeSampleBounds(plain, r));
}

TEST(FlakePictures, DefaultCircleBuffersArePaddedByTheBlurAndShrinkWithTheLayer) {
  Runtime rt;
  auto* snow = rt.stage().setRoot(std::make_unique<SnowEffect>());
  static_cast<SnowEffect*>(snow)->setComponentInspectorSetting(false);
  auto& s = *static_cast<SnowEffect*>(snow);
  struct Case {
    int d, size;
  };
  // 1 + int(2 b + 10): blur 5.6, 4.8, then 0.8 from layer 6 on.
  for (const Case& c : {Case{0, 22}, Case{1, 20}, Case{6, 12}, Case{31, 12}}) {
    EXPECT_EQ(s.flakePicture(c.d, 0).width, c.size) << c.d;
    EXPECT_EQ(s.flakePicture(c.d, 0).height, c.size) << c.d;
  }
  const PixelBuffer& p0 = s.flakePicture(0, 0);
  // The circle's origin sits at (b + 5, b + 5) = (10.6, 10.6).
  const Point c0 = alphaCentre(p0);
  EXPECT_NEAR(c0.x, 10.6, 0.1);
  EXPECT_NEAR(c0.y, 10.6, 0.1);
  EXPECT_GT(p0.at(10, 10)[3], 200);  // white and nearly solid in the middle
  EXPECT_EQ(p0.at(10, 10)[0], 255);
  EXPECT_EQ(p0.at(0, 0)[3], 0);
  // The blur spreads the disc (area 25 pi) without losing much of it.
  EXPECT_NEAR(alphaSum(p0), 25 * M_PI, 25 * M_PI * 0.08);
  // Layer 31 draws it at 0.4889 / 6 of the size: its area shrinks with the square.
  const double k = SnowEffect::sizeFactor(31) / 6;
  EXPECT_NEAR(alphaSum(s.flakePicture(31, 0)), 25 * M_PI * k * k, 25 * M_PI * k * k * 0.25);
}

TEST(PixelDraw, DrawScaledCoversTheTargetAndBlendsByOpacity) {
  PixelBuffer src(2, 2);
  for (size_t i = 0; i < src.rgba.size(); i += 4) {
    src.rgba[i] = 255;
    src.rgba[i + 3] = 255;
  }
  PixelBuffer dst(8, 8);
  std::fill(dst.rgba.begin(), dst.rgba.end(), uint8_t(255));  // opaque white
  drawScaled(dst, src, 2, 2, 2, 2, 0.5);                      // a 4 x 4 red square at half opacity
  EXPECT_NEAR(dst.at(3, 3)[1], 128, 2);
  EXPECT_EQ(dst.at(3, 3)[0], 255);
  EXPECT_EQ(dst.at(3, 3)[3], 255);
  EXPECT_EQ(dst.at(0, 0)[1], 255);  // outside the square: untouched
  EXPECT_EQ(dst.at(7, 7)[1], 255);
  // Far off the buffer or with a broken scale: nothing drawn, nothing overrun.
  PixelBuffer copy = dst;
  drawScaled(dst, src, -1e300, 1e300, 2, 2, 1);
  drawScaled(dst, src, 0, 0, std::nan(""), 1, 1);
  EXPECT_EQ(dst.rgba, copy.rgba);
}

}  // namespace
}  // namespace fh
