/*
 * Blends single pixels and scaled pictures into straight-alpha buffers. drawScaled checks its
 * input, clips the target rectangle to the buffer, then takes one of two routes: averaged point
 * samples when either axis shrinks, bilinear reads otherwise. Both weight colour by alpha while
 * summing, divide the alpha out again and pass a straight colour to blendOver.
 */
#include "effects/pixel_draw.h"

#include <algorithm>
#include <cmath>

namespace fh {

bool wellFormed(const PixelBuffer& b) {
  // The sign tests come first so that negative sizes don't reach the casts, and the product is
  // taken in size_t so that it doesn't overflow an int.
  return b.width > 0 && b.height > 0 && b.rgba.size() == size_t(b.width) * size_t(b.height) * 4;
}

void blendOver(uint8_t* p, double r, double g, double b, double a) {
  // Written this way round so that NaN coverage is turned away too.
  if (!(a > 0)) return;
  auto byte = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0) + 0.5); };
  if (a >= 1) {  // covers what was there
    p[0] = byte(r);
    p[1] = byte(g);
    p[2] = byte(b);
    p[3] = 255;
    return;
  }
  const double da = p[3] / 255.0;
  const double oa = a + da * (1 - a);
  // What the old pixel still contributes. Half coverage over an opaque pixel gives oa 1 and keep
  // 0.5, an even mix; over a fully transparent one keep is 0, so its stored colour doesn't leak
  // in, and alpha becomes 128.
  const double keep = da * (1 - a);
  p[0] = byte((r * a + p[0] * keep) / oa);
  p[1] = byte((g * a + p[1] * keep) / oa);
  p[2] = byte((b * a + p[2] * keep) / oa);
  p[3] = byte(oa * 255.0);
}

namespace {

// Bilinear read at (x, y) in pixel units (pixel centres at +0.5),
// premultiplied, with transparency outside the buffer.
void sampleBilinear(const PixelBuffer& b, double x, double y, double out[4]) {
  const double fx = x - 0.5, fy = y - 0.5;
  // floor rather than a plain cast, because fx is negative near the left edge: x = 0 gives x0 = -1
  // and tx = 0.5, so column 0 counts half and the edge fades out.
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

namespace {

// Shrinking: the mean of n x n point samples per target pixel, from source
// pixels found once per column and once per row.
void drawShrunk(PixelBuffer& dst, const PixelBuffer& src, double x, double y, double sx, double sy,
                double alpha, int x0, int y0, int x1, int y1, int subX, int subY) {
  auto indices = [](int from, int to, int sub, double origin, double scale, int limit) {
    std::vector<int> idx;
    idx.reserve(size_t(to - from) * size_t(sub));
    for (int p = from; p < to; ++p)
      for (int i = 0; i < sub; ++i) {
        // Maps a target position back to a source index: at scale 0.5 with two samples and origin
        // 0, pixel 0 reads sources 0 and 1. The range is tested before the cast to int.
        const double u = std::floor((p + (i + 0.5) / sub - origin) / scale);
        idx.push_back(u < 0 || u >= limit ? -1 : int(u));  // -1: outside the picture
      }
    return idx;
  };
  const std::vector<int> cols = indices(x0, x1, subX, x, sx, src.width);
  const std::vector<int> rows = indices(y0, y1, subY, y, sy, src.height);
  const double n = double(subX * subY);
  std::vector<const uint8_t*> line(static_cast<size_t>(subY));
  for (int py = y0; py < y1; ++py) {
    const int* r = &rows[size_t(py - y0) * size_t(subY)];
    for (int j = 0; j < subY; ++j) line[size_t(j)] = r[j] < 0 ? nullptr : src.at(0, r[j]);
    for (int px = x0; px < x1; ++px) {
      const int* c = &cols[size_t(px - x0) * size_t(subX)];
      uint32_t acc[4] = {0, 0, 0, 0};  // at most 16 samples of 255 * 255: no overflow
      for (int j = 0; j < subY; ++j) {
        const uint8_t* base = line[size_t(j)];
        if (!base) continue;
        for (int i = 0; i < subX; ++i) {
          if (c[i] < 0) continue;
          const uint8_t* q = base + size_t(c[i]) * 4;
          acc[0] += uint32_t(q[0]) * q[3];
          acc[1] += uint32_t(q[1]) * q[3];
          acc[2] += uint32_t(q[2]) * q[3];
          acc[3] += q[3];
        }
      }
      if (acc[3] == 0) continue;
      // Samples outside the picture count in n but add nothing, so borders turn translucent;
      // colour is divided by the summed alpha alone, so they don't darken it.
      const double a = double(acc[3]) / (255.0 * n);
      const double k = 1.0 / double(acc[3]);
      blendOver(dst.at(px, py), double(acc[0]) * k, double(acc[1]) * k, double(acc[2]) * k,
                a * alpha);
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
  // Clamped as doubles first: a picture far off the buffer must not overflow an int.
  const double W = dst.width, H = dst.height;
  const int x0 = int(std::clamp(std::floor(x), 0.0, W));
  const int y0 = int(std::clamp(std::floor(y), 0.0, H));
  const int x1 = int(std::clamp(std::ceil(x + src.width * sx), 0.0, W));
  const int y1 = int(std::clamp(std::ceil(y + src.height * sy), 0.0, H));
  if (x0 >= x1 || y0 >= y1) return;
  if (sx < 1 || sy < 1) {
    // An axis that isn't shrunk gets one sample per pixel; a scale of 0.4 gives 3, and 0.1 is
    // capped at 4.
    drawShrunk(dst, src, x, y, sx, sy, alpha, x0, y0, x1, y1,
               std::clamp(int(std::ceil(1.0 / sx)), 1, 4), std::clamp(int(std::ceil(1.0 / sy)), 1, 4));
  } else {
    for (int py = y0; py < y1; ++py) {
      for (int px = x0; px < x1; ++px) {
        double v[4];
        sampleBilinear(src, (px + 0.5 - x) / sx, (py + 0.5 - y) / sy, v);
        if (v[3] <= 0) continue;
        const double k = 1.0 / v[3];
        blendOver(dst.at(px, py), v[0] * k, v[1] * k, v[2] * k, v[3] * alpha);
      }
    }
  }
  // Calls turned away above leave the version as it was.
  ++dst.version;
}

}  // namespace fh
