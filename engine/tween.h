#pragma once
// Tweens of a clip's x, y, scale, rotation and opacity over a duration in
// ms, or of its position along a smooth curve through given points. A tween
// ends on its exact target values and then runs its completion callback.
// A tween whose clip is gone is dropped without calling back.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/clip.h"
#include "engine/easing.h"

namespace fh {

using TweenId = uint32_t;

struct TweenTo {
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  TweenTo& toX(double v) { x = v; return *this; }
  TweenTo& toY(double v) { y = v; return *this; }
  TweenTo& toPos(double vx, double vy) { x = vx; y = vy; return *this; }
  TweenTo& toScale(double v) { scaleX = scaleY = v; return *this; }
  TweenTo& toRotation(double v) { rotation = v; return *this; }
  TweenTo& toAlpha(double v) { alpha = v; return *this; }
};

// A point on the Catmull-Rom curve through pts at u in [0, 1] (uniform per segment).
Point curvePoint(const std::vector<Point>& pts, double u);

class Tweens {
 public:
  TweenId to(double nowMs, ClipRef target, const TweenTo& to, double ms, Ease e = Ease::QuadOut,
             std::function<void()> done = {}, double delayMs = 0);
  // Moves the clip from where it is when the tween starts through every point, ending on the last.
  TweenId along(double nowMs, ClipRef target, std::vector<Point> through, double ms,
                Ease e = Ease::QuadOut, std::function<void()> done = {}, double delayMs = 0);
  void kill(TweenId id);
  void killOf(ClipRef target);
  bool active(TweenId id) const;
  size_t size() const { return tweens_.size(); }
  void update(double nowMs);
  void clear() { tweens_.clear(); }

 private:
  struct Tween {
    TweenId id;
    ClipRef target;
    TweenTo to, from;
    std::vector<Point> path;  // empty unless along()
    double start, ms;
    Ease ease;
    bool begun = false;
    std::shared_ptr<std::function<void()>> done;
  };
  void apply(Tween& t, Clip& c, double k);
  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
};

}  // namespace fh
