#include "effects/pixel_draw.h"

#include <algorithm>
#include <cmath>

namespace fh {

bool wellFormed(const PixelBuffer& b) {
  return b.width > 0 && b.height > 0 && b.rgba.size() == size_t(b.width) * size_t(b.height) * 4;
}

void blendOver(uint8_t* p, double r, double g, double b, double a) {
  if (!(a > 0)) return;
  a = std::min(a, 1.0);
  const double da = p[3] / 255.0;
  const double oa = a + da * (1 - a);
  auto mix = [&](double src, uint8_t dst) {
    return uint8_t(std::lround(std::clamp((src * a + dst * da * (1 - a)) / oa, 0.0, 255.0)));
  };
  p[0] = mix(r, p[0]);
  p[1] = mix(g, p[1]);
  p[2] = mix(b, p[2]);
  p[3] = uint8_t(std::lround(std::clamp(oa * 255.0, 0.0, 255.0)));
}

namespace {

// Bilinear read at (x, y) in pixel units (pixel centres at +0.5),
// premultiplied, with transparency outside the buffer.
void sampleBilinear(const PixelBuffer& b, double x, double y, double out[4]) {
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  for (int c = 0; c < 4; ++c) out[c] = 0;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i, py = y0 + j;
      if (px < 0 || py < 0 || px >= b.width || py >= b.height) continue;
      const double w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
      const uint8_t* p = b.at(px, py);
      const double a = p[3] / 255.0;
      out[0] += w * p[0] * a;
      out[1] += w * p[1] * a;
      out[2] += w * p[2] * a;
      out[3] += w * a;
    }
  }
}

}  // namespace

void drawScaled(PixelBuffer& dst, const PixelBuffer& src, double x, double y, double sx, double sy,
                double alpha) {
  if (!wellFormed(dst) || !wellFormed(src)) return;
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !(alpha > 0)) return;
  alpha = std::min(alpha, 1.0);
  const int subX = std::clamp(int(std::ceil(1.0 / sx)), 1, 4);
  const int subY = std::clamp(int(std::ceil(1.0 / sy)), 1, 4);
  // Clamped as doubles first: a picture far off the buffer must not overflow an int.
  const double W = dst.width, H = dst.height;
  const int x0 = int(std::clamp(std::floor(x), 0.0, W));
  const int y0 = int(std::clamp(std::floor(y), 0.0, H));
  const int x1 = int(std::clamp(std::ceil(x + src.width * sx), 0.0, W));
  const int y1 = int(std::clamp(std::ceil(y + src.height * sy), 0.0, H));
  const double n = double(subX * subY);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      double acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < subY; ++j) {
        for (int i = 0; i < subX; ++i) {
          double v[4];
          sampleBilinear(src, (px + (i + 0.5) / subX - x) / sx, (py + (j + 0.5) / subY - y) / sy, v);
          for (int c = 0; c < 4; ++c) acc[c] += v[c];
        }
      }
      const double a = acc[3] / n;
      if (a <= 0) continue;
      const double k = 1.0 / (n * a);
      blendOver(dst.at(px, py), acc[0] * k, acc[1] * k, acc[2] * k, a * alpha);
    }
  }
  ++dst.version;
}

}  // namespace fh
