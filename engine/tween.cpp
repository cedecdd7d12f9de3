/*
 * Moves clips' properties over time against a clock the caller passes in. to() and along() only
 * queue a record; update() does the work, dropping tweens whose clip is gone, waiting out the
 * delay, capturing the start values and writing eased values through apply(). Tweens on the same
 * clip do not replace each other: where they share a property, the one later in the list writes
 * last. Completion callbacks are collected during the pass and run after it, so that changes they
 * make to the list cannot upset the loop.
 */
#include "engine/tween.h"

#include <algorithm>

namespace fh {

// Each segment gets an equal share of u, whatever its length. With 4 points and u = 0.5, f is 1.5,
// so the result lies at t = 0.5 between pts[1] and pts[2].
Point curvePoint(const std::vector<Point>& pts, double u) {
  if (pts.empty()) return {};
  if (pts.size() == 1) return pts[0];
  u = std::clamp(u, 0.0, 1.0);
  const size_t segs = pts.size() - 1;
  if (u >= 1) return pts.back();
  const double f = u * double(segs);
  const size_t i = std::min(size_t(f), segs - 1);
  const double t = f - double(i);
  const Point p1 = pts[i], p2 = pts[i + 1];
  // An end segment lacks an outer neighbour, so one is mirrored: p1.x = 10 and p2.x = 30 give p0.x
  // = -10. With only two points the curve is thus a straight line.
  const Point p0 = i > 0 ? pts[i - 1] : Point{2 * p1.x - p2.x, 2 * p1.y - p2.y};
  const Point p3 = i + 2 < pts.size() ? pts[i + 2] : Point{2 * p2.x - p1.x, 2 * p2.y - p1.y};
  auto cr = [t](double a, double b, double c, double d) {
    const double t2 = t * t, t3 = t2 * t;
    return 0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                  (-a + 3 * b - 3 * c + d) * t3);
  };
  return {cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)};
}

TweenId Tweens::to(double nowMs, ClipRef target, const TweenTo& to, double ms, Ease e,
                   std::function<void()> done, double delayMs) {
  const TweenId id = nextId_++;
  tweens_.push_back({id, target, to, {}, {}, nowMs + std::max(0.0, delayMs), std::max(0.0, ms), e,
                     false, std::make_shared<std::function<void()>>(std::move(done))});
  return id;
}

TweenId Tweens::along(double nowMs, ClipRef target, std::vector<Point> through, double ms, Ease e,
                      std::function<void()> done, double delayMs) {
  const TweenId id = nextId_++;
  TweenTo end;
  // With no points there is neither path nor target: the clip stays put, but done still runs after
  // the time is up.
  if (!through.empty()) end.toPos(through.back().x, through.back().y);
  tweens_.push_back({id, target, end, {}, std::move(through), nowMs + std::max(0.0, delayMs),
                     std::max(0.0, ms), e, false,
                     std::make_shared<std::function<void()>>(std::move(done))});
  return id;
}

// Removes the tween without running its callback; the clip keeps the values last written.
void Tweens::kill(TweenId id) {
  std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
}

void Tweens::killOf(ClipRef target) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.target == target; });
}

bool Tweens::active(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

// Needs t.from filled by update(), since mix() dereferences it unchecked. At k = 1 the targets are
// copied, not computed, so no rounding error remains.
void Tweens::apply(Tween& t, Clip& c, double k) {
  auto mix = [k](const std::optional<double>& a, const std::optional<double>& b) {
    return *a + (*b - *a) * k;
  };
  if (!t.path.empty()) {
    std::vector<Point> pts;
    pts.reserve(t.path.size() + 1);
    pts.push_back({*t.from.x, *t.from.y});
    pts.insert(pts.end(), t.path.begin(), t.path.end());
    const Point p = k >= 1 ? t.path.back() : curvePoint(pts, k);
    c.setPos(p.x, p.y);
  } else {
    if (t.to.x) c.setX(k >= 1 ? *t.to.x : mix(t.from.x, t.to.x));
    if (t.to.y) c.setY(k >= 1 ? *t.to.y : mix(t.from.y, t.to.y));
  }
  if (t.to.scaleX) c.setScaleX(k >= 1 ? *t.to.scaleX : mix(t.from.scaleX, t.to.scaleX));
  if (t.to.scaleY) c.setScaleY(k >= 1 ? *t.to.scaleY : mix(t.from.scaleY, t.to.scaleY));
  if (t.to.rotation) c.setRotation(k >= 1 ? *t.to.rotation : mix(t.from.rotation, t.to.rotation));
  if (t.to.alpha) c.setAlpha(k >= 1 ? *t.to.alpha : mix(t.from.alpha, t.to.alpha));
}

void Tweens::update(double nowMs) {
  std::vector<std::shared_ptr<std::function<void()>>> finished;
  for (size_t i = 0; i < tweens_.size();) {
    Tween& t = tweens_[i];
    Clip* c = t.target.get();
    if (!c) {
      // The next tween slides into slot i, so i must not advance.
      tweens_.erase(tweens_.begin() + long(i));
      continue;
    }
    if (nowMs < t.start) {
      ++i;
      continue;
    }
    if (!t.begun) {
      t.begun = true;
      // Captured only once the delay is over, so the tween starts from wherever the clip is by
      // then.
      t.from = TweenTo{c->x(), c->y(), c->scaleX(), c->scaleY(), c->rotation(), c->alpha()};
    }
    // Progress counts from the due start, not the first update: start 1000, ms 200 and now 1050
    // give 0.25.
    const double raw = t.ms <= 0 ? 1.0 : (nowMs - t.start) / t.ms;
    const double k = raw >= 1 ? 1.0 : ease(t.ease, raw);
    apply(t, *c, raw >= 1 ? 1.0 : k);
    if (raw >= 1) {
      // The shared pointer keeps the callback alive after its tween is erased.
      finished.push_back(t.done);
      tweens_.erase(tweens_.begin() + long(i));
      continue;
    }
    ++i;
  }
  // Completions run after every tween has moved; they may start new tweens.
  for (auto& f : finished)
    if (f && *f) (*f)();
}

}  // namespace fh
