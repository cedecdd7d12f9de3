/*
 * Clamps progress to its end values and otherwise evaluates the curve the enum picks; the bounce
 * has its own helper.
 */
#pragma once
// Easing functions on t in [0, 1]; every one maps 0 to 0 and 1 to 1.
#include <cmath>

namespace fh {

enum class Ease { Linear, QuadOut, QuadIn, QuadInOut, SineIn, SineOut, SineInOut, BounceOut, BackOut };

// Four parabolas that meet where the range of t changes. At t = 0.5 the second applies: t becomes
// about -0.045, giving 0.0156 + 0.75 = 0.766.
inline double bounceOut(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

inline double ease(Ease e, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadOut: return t * (2 - t);
    case Ease::QuadIn: return t * t;
    case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::SineIn: return 1 - std::cos(t * M_PI / 2);
    case Ease::SineOut: return std::sin(t * M_PI / 2);
    case Ease::SineInOut: return -(std::cos(M_PI * t) - 1) / 2;
    case Ease::BounceOut: return bounceOut(t);
    // Passes 1 before settling: at t = 0.5, u is -0.5 and the result about 1.088.
    case Ease::BackOut: {
      const double s = 1.70158;
      const double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

}  // namespace fh
