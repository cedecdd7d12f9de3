#pragma once
// Small 2D types in stage pixels. Angles are in degrees, clockwise (screen y points down).
#include <cmath>

namespace fh {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
};

// Affine transform: [a c tx; b d ty]. apply() maps local to parent space.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix fromTransform(double x, double y, double sx, double sy, double rotDeg) {
    const double r = rotDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  // this * m: apply m first, then this.
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
            b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool invertible() const { return std::abs(a * d - b * c) > 1e-12; }
  Matrix inverse() const {
    const double det = a * d - b * c;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

// The axis-aligned box around a rectangle after a transform.
inline Rect transformBox(const Matrix& m, const Rect& r) {
  const Point pts[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (auto p : pts) {
    const Point q = m.apply(p);
    x0 = q.x < x0 ? q.x : x0;
    y0 = q.y < y0 ? q.y : y0;
    x1 = q.x > x1 ? q.x : x1;
    y1 = q.y > y1 ? q.y : y1;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace fh
