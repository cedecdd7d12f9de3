/*
 * Turns flake clips into pixels: the snow layer asks for a sample's bounds, sizes a buffer from
 * them, then has the sample drawn into it. For code-drawn flakes, renderInto walks the pixels
 * under the scaled bounds and averages the subclass's coverageAt, so a shape supplies only bounds,
 * coverage and colour. Bitmap clips go through drawScaled instead.
 */
#include "effects/flake_samples.h"

#include <algorithm>
#include <cmath>

#include "effects/pixel_draw.h"

namespace fh {

namespace {

constexpr int kSub = 4;  // supersamples per pixel and axis

// Pixels of `buf` the rectangle `r` (sample space) covers once placed at (ox, oy) and scaled.
struct Span {
  // Half-open: x1 and y1 lie one past the last pixel, so equal ends mean nothing to draw.
  int x0, y0, x1, y1;
};
Span spanOf(const PixelBuffer& buf, const Rect& r, double ox, double oy, double scale) {
  const double W = buf.width, H = buf.height;
  Span s;
  // Clamping happens while the value is still a double, because converting an out-of-range double
  // to int is undefined. With ox 8, scale 0.5 and r.x -5 the left edge is 5.5, so x0 is 5; the
  // right edge 10.5 gives x1 11.
  s.x0 = int(std::clamp(std::floor(ox + r.x * scale), 0.0, W));
  s.y0 = int(std::clamp(std::floor(oy + r.y * scale), 0.0, H));
  s.x1 = int(std::clamp(std::ceil(ox + (r.x + r.w) * scale), 0.0, W));
  s.y1 = int(std::clamp(std::ceil(oy + (r.y + r.h) * scale), 0.0, H));
  return s;
}

bool usable(const PixelBuffer& buf, double scale) {
  return scale > 0 && std::isfinite(scale) && wellFormed(buf);
}

// Distance from p to the segment a-b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  // Needs a and b to differ, or this divides zero by zero. The clamp makes points beyond an end
  // measure to that end, which rounds the tips.
  const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

}  // namespace

void FlakeSample::renderInto(PixelBuffer& buf, double ox, double oy, double scale) const {
  if (!usable(buf, scale) || !std::isfinite(ox) || !std::isfinite(oy)) return;
  const Span s = spanOf(buf, sampleBounds(), ox, oy, scale);
  const uint32_t c = color();
  const double r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
  for (int py = s.y0; py < s.y1; ++py) {
    for (int px = s.x0; px < s.x1; ++px) {
      double cover = 0;
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i)
          cover += coverageAt((px + (i + 0.5) / kSub - ox) / scale,
                              (py + (j + 0.5) / kSub - oy) / scale);
      // With 8 of the 16 subsamples inside a hard-edged shape, the pixel gets coverage 0.5.
      blendOver(buf.at(px, py), r, g, b, cover / (kSub * kSub));
    }
  }
  ++buf.version;
}

double SnowFlakeRound::coverageAt(double x, double y) const {
  return x * x + y * y <= 25.0 ? 1.0 : 0.0;
}

double SnowFlakeSoft::coverageAt(double x, double y) const {
  // Solid core, then a smooth fall-off to nothing at the rim.
  const double d = std::hypot(x, y);
  // Full up to distance 2.5 and zero from 6 on; at 4.25 t is 0.5, which the smoothstep below keeps
  // at 0.5.
  const double t = std::clamp((6.0 - d) / 3.5, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double SnowFlakeStar::coverageAt(double x, double y) const {
  constexpr double kArm = 7.0, kHalfWidth = 0.6, kBranchAt = 4.2, kBranch = 2.2;
  if (x * x + y * y <= 1.6 * 1.6) return 1.0;  // the hub
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3;
    const double ux = std::cos(a), uy = std::sin(a);
    if (segmentDistance(x, y, 0, 0, kArm * ux, kArm * uy) <= kHalfWidth) return 1.0;
    // Two side branches leaning out at 60 degrees from the arm.
    const double bx = kBranchAt * ux, by = kBranchAt * uy;
    for (int side = -1; side <= 1; side += 2) {
      const double b = a + side * M_PI / 3;
      // The first arm's branches run from (4.2, 0) to about (5.3, 1.9) and (5.3, -1.9).
      if (segmentDistance(x, y, bx, by, bx + kBranch * std::cos(b), by + kBranch * std::sin(b)) <=
          kHalfWidth * 0.85)
        return 1.0;
    }
  }
  return 0.0;
}

// Leaves out untouched when it returns false.
bool flakeSampleBounds(const Clip& sample, Rect& out) {
  if (auto* f = dynamic_cast<const FlakeSample*>(&sample)) {
    out = f->sampleBounds();
    return true;
  }
  if (auto* b = dynamic_cast<const BitmapClip*>(&sample); b && b->buffer()) {
    out = Rect{b->offsetX(), b->offsetY(), double(b->buffer()->width), double(b->buffer()->height)};
    return true;
  }
  return false;
}

bool renderFlakeSample(const Clip& sample, PixelBuffer& buf, double ox, double oy, double scale) {
  if (auto* f = dynamic_cast<const FlakeSample*>(&sample)) {
    f->renderInto(buf, ox, oy, scale);
    return true;
  }
  if (auto* b = dynamic_cast<const BitmapClip*>(&sample); b && b->buffer()) {
    // The bitmap's offset places its picture around the sample's origin.
    drawScaled(buf, *b->buffer(), ox + b->offsetX() * scale, oy + b->offsetY() * scale, scale, scale,
               1.0);
    return true;
  }
  return false;
}

// Runs during static initialisation; being const, the name is local to this source file, so other
// files can reuse it.
const bool kRegistered = [] {
  registerGameClip<SnowFlakeRound>("SnowFlakeRound");
  registerGameClip<SnowFlakeSoft>("SnowFlakeSoft");
  registerGameClip<SnowFlakeStar>("SnowFlakeStar");
  return true;
}();

}  // namespace fh
