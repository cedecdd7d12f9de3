#include "engine/bitmap.h"

#include <algorithm>
#include <cmath>

namespace fh {

namespace {

// One box pass along a line of n premultiplied RGBA pixels (floats, 0..255).
// The box covers [i - r, i + r] with weight 1 and the two taps just outside
// with weight `frac`; everything beyond the line is transparent.
void boxLine(const float* src, float* dst, int n, int r, float frac, float norm) {
  auto px = [&](long k, int c) -> double {
    return (k < 0 || k >= n) ? 0.0 : double(src[size_t(k) * 4 + size_t(c)]);
  };
  double acc[4] = {0, 0, 0, 0};
  const long first = 0, last = std::min<long>(r, n - 1);
  for (long k = first; k <= last; ++k)
    for (int c = 0; c < 4; ++c) acc[c] += px(k, c);
  for (long i = 0; i < n; ++i) {
    for (int c = 0; c < 4; ++c) {
      const double edge = frac > 0 ? double(frac) * (px(i - r - 1, c) + px(i + r + 1, c)) : 0.0;
      dst[size_t(i) * 4 + size_t(c)] = float((acc[c] + edge) * double(norm));
      acc[c] += px(i + r + 1, c) - px(i - r, c);
    }
  }
}

}  // namespace

void blurBufferFractional(PixelBuffer& b, double radiusX, double radiusY, int passes) {
  const int w = b.width, h = b.height;
  if (w <= 0 || h <= 0 || passes <= 0) return;
  // A buffer whose pixel store does not match its size is left alone rather than overrun.
  if (b.rgba.size() != size_t(w) * size_t(h) * 4) return;
  if (!(radiusX > 0)) radiusX = 0;  // also catches NaN
  if (!(radiusY > 0)) radiusY = 0;
  if (radiusX == 0 && radiusY == 0) return;

  const size_t n = size_t(w) * size_t(h);
  std::vector<float> img(n * 4);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &b.rgba[i * 4];
    const float a = float(p[3]) / 255.0f;
    img[i * 4 + 0] = float(p[0]) * a;
    img[i * 4 + 1] = float(p[1]) * a;
    img[i * 4 + 2] = float(p[2]) * a;
    img[i * 4 + 3] = float(p[3]);
  }

  std::vector<float> in(size_t(std::max(w, h)) * 4), out(in.size());
  // Taps further out than the line is long see only transparency; clamp so
  // index arithmetic stays small, while the weight still uses the true radius.
  auto split = [](double radius, int len, int& r, float& frac, float& norm) {
    const double whole = std::floor(radius);
    r = int(std::min<double>(whole, len + 1));
    frac = float(radius - whole);
    norm = float(1.0 / (2.0 * radius + 1.0));
  };
  int rx = 0, ry = 0;
  float fx = 0, fy = 0, nx = 1, ny = 1;
  split(radiusX, w, rx, fx, nx);
  split(radiusY, h, ry, fy, ny);

  for (int pass = 0; pass < passes; ++pass) {
    if (radiusX > 0) {
      for (int y = 0; y < h; ++y) {
        float* row = &img[size_t(y) * size_t(w) * 4];
        std::copy(row, row + size_t(w) * 4, in.begin());
        boxLine(in.data(), row, w, rx, fx, nx);
      }
    }
    if (radiusY > 0) {
      for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
          for (int c = 0; c < 4; ++c)
            in[size_t(y) * 4 + size_t(c)] = img[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c)];
        boxLine(in.data(), out.data(), h, ry, fy, ny);
        for (int y = 0; y < h; ++y)
          for (int c = 0; c < 4; ++c)
            img[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c)] = out[size_t(y) * 4 + size_t(c)];
      }
    }
  }

  for (size_t i = 0; i < n; ++i) {
    uint8_t* p = &b.rgba[i * 4];
    const float a = std::clamp(img[i * 4 + 3], 0.0f, 255.0f);
    const uint8_t a8 = uint8_t(std::lround(a));
    p[3] = a8;
    for (int c = 0; c < 3; ++c) {
      const float v = a8 > 0 ? img[i * 4 + size_t(c)] * 255.0f / a : 0.0f;
      p[c] = a8 > 0 ? uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f))) : 0;
    }
  }
  ++b.version;
}

void blurBuffer(PixelBuffer& b, int radiusX, int radiusY, int passes) {
  blurBufferFractional(b, double(radiusX), double(radiusY), passes);
}

}  // namespace fh
