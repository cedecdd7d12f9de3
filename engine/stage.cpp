#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace fh {

namespace {

bool anyHand(const Clip* c) {
  for (; c; c = c->parent())
    if (c->buttonMode()) return true;
  return false;
}

// The root's child that holds c (c's layer of the screen).
const Clip* layerOf(const Clip* c) {
  while (c->parent() && c->parent()->parent()) c = c->parent();
  return c;
}

// A control's area grown about its centre to at least the touch size on
// the stage (m maps the area to the stage).
Rect touchArea(const Rect& r, const Matrix& m) {
  const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  Rect g = r;
  if (sx > 0 && r.w * sx < kTouchWidth) g.w = kTouchWidth / sx;
  if (sy > 0 && r.h * sy < kTouchHeight) g.h = kTouchHeight / sy;
  g.x -= (g.w - r.w) / 2;
  g.y -= (g.h - r.h) / 2;
  return g;
}

// Returns the clip that receives a hit at stage point p inside c, or nullptr.
// A clip with mouseChildren off receives its children's hits itself (if it
// takes input at all); one that takes no input lets the hit fall through.
Clip* hit(Clip* c, const Matrix& parentM, Point p) {
  if (!c->visible()) return nullptr;
  if (c->mask() && parentM.invertible() && !c->mask()->contains(parentM.inverse().apply(p)))
    return nullptr;
  const Matrix m = parentM * c->localMatrix();
  if (!m.invertible()) return nullptr;
  const Point local = m.inverse().apply(p);
  if (c->clipRect() && !c->clipRect()->contains(local)) {
    // Children outside the clip rectangle are not hit; the clip's own art still is.
  } else {
    for (size_t i = c->numChildren(); i-- > 0;) {
      if (Clip* t = hit(c->childAt(i), m, p)) {
        if (!c->mouseChildren()) return c->mouseEnabled() ? c : nullptr;
        return t;
      }
    }
  }
  if (!c->mouseEnabled()) return nullptr;
  if (auto area = c->ownArea(); area && area->contains(local)) return c;
  return nullptr;
}

struct Near {
  Clip* clip;
  double distance;  // from the point to the control's own area, stage pixels
  bool exact;       // the point is on the clip's own area
};

// As hit(), in the same order: appends every control inside c whose touch
// area holds p, topmost first, and stops (true) at the clip hit exactly,
// which it appends as exact.
bool gather(Clip* c, const Matrix& parentM, Point p, std::vector<Near>& out) {
  if (!c->visible()) return false;
  if (c->mask() && parentM.invertible() && !c->mask()->contains(parentM.inverse().apply(p)))
    return false;
  const Matrix m = parentM * c->localMatrix();
  if (!m.invertible()) return false;
  const Point local = m.inverse().apply(p);
  if (!c->clipRect() || c->clipRect()->contains(local)) {
    for (size_t i = c->numChildren(); i-- > 0;) {
      const size_t from = out.size();
      const bool stop = gather(c->childAt(i), m, p, out);
      if (!c->mouseChildren() && out.size() > from) {
        // c takes its children's hits itself, at the nearest of their distances.
        double d = out[from].distance;
        for (size_t k = from; k < out.size(); ++k) d = std::min(d, out[k].distance);
        const bool exact = stop;
        out.resize(from);
        if (!c->mouseEnabled()) {
          if (stop) return false;  // the hit falls through, as in hit()
          continue;
        }
        out.push_back({c, d, exact});
      }
      if (stop) return true;
    }
  }
  if (!c->mouseEnabled()) return false;
  const auto area = c->ownArea();
  if (!area) return false;
  if (area->contains(local)) {
    out.push_back({c, 0, true});
    return true;
  }
  if (anyHand(c) && touchArea(*area, m).contains(local)) {
    const Rect b = transformBox(m, *area);
    const double dx = std::max({b.x - p.x, 0.0, p.x - (b.x + b.w)});
    const double dy = std::max({b.y - p.y, 0.0, p.y - (b.y + b.h)});
    out.push_back({c, std::hypot(dx, dy), false});
  }
  return false;
}

}  // namespace

Stage::~Stage() { clearRoot(); }

Clip* Stage::setRoot(std::unique_ptr<Clip> r) {
  clearRoot();
  root_ = std::move(r);
  Clip* raw = root_.get();
  // A root shows its first frame when it is installed; addChild does the same for children.
  if (!raw->started_) raw->start();
  return raw;
}

void Stage::clearRoot() {
  root_.reset();
  Clip::collectGarbage();
}

Clip* Stage::hitTest(Point p) const {
  if (!root_ || locked_) return nullptr;
  Clip* exact = hit(root_.get(), Matrix{}, p);
  if (anyHand(exact)) return exact;
  // The nearest control above the clip hit (the topmost of equals).
  std::vector<Near> found;
  gather(root_.get(), Matrix{}, p, found);
  Clip* near = nullptr;
  double best = 0;
  for (const Near& n : found)
    if (!n.exact && anyHand(n.clip) && (!near || n.distance < best)) {
      near = n.clip;
      best = n.distance;
    }
  if (!near) return exact;
  // A picture that answers a tap itself keeps the taps on it from the
  // controls of its own layer (the room's things around a room's picture);
  // those of the layers above it (the bar, the buttons) reach over it.
  if (exact && !exact->yieldsToControls() &&
      (exact->hasListeners(EventType::Click) || exact->hasListeners(EventType::Press)) &&
      layerOf(exact) == layerOf(near))
    return exact;
  return near;
}

void Stage::bubble(Clip* target, EventType type, Point p) {
  if (!target) return;
  // Collect the chain first: a handler may change the tree under us.
  std::vector<ClipRef> chain;
  for (Clip* c = target; c; c = c->parent()) chain.push_back(c->ref());
  const ClipRef t = target->ref();
  for (auto& r : chain) {
    Clip* c = r.get();
    if (!c) continue;
    c->dispatch(PointerEvent{type, t, r, p});
  }
}

void Stage::pointerDown(Point p) {
  pointer_ = p;
  down_ = true;
  fireStage(StageEvent::Press, p);
  Clip* t = hitTest(p);
  pressed_ = t ? t->ref() : ClipRef{};
  bubble(t, EventType::Press, p);
}

void Stage::pointerUp(Point p) {
  pointer_ = p;
  const bool wasDown = down_;
  down_ = false;
  Clip* t = hitTest(p);
  bubble(t, EventType::Release, p);
  // A click is a down and an up on the same clip.
  if (wasDown && t && pressed_.get() == t) bubble(t, EventType::Click, p);
  pressed_ = {};
  fireStage(StageEvent::Release, p);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  fireStage(StageEvent::Move, p);
}

void Stage::onStage(StageEvent type, std::string key, ClipRef owner, std::function<void(Point)> fn) {
  for (auto& l : stageListeners_)
    if (l.type == type && l.key == key) return;
  stageListeners_.push_back(
      {type, std::move(key), owner, std::make_shared<std::function<void(Point)>>(std::move(fn))});
}

void Stage::offStage(StageEvent type, std::string_view key) {
  std::erase_if(stageListeners_,
                [&](const StageListener& l) { return l.type == type && l.key == key; });
}

void Stage::fireStage(StageEvent type, Point p) {
  std::erase_if(stageListeners_, [](const StageListener& l) { return !l.owner.get(); });
  auto snapshot = stageListeners_;
  for (auto& l : snapshot) {
    if (l.type != type || !l.owner.get()) continue;
    (*l.fn)(p);
  }
}

bool Stage::handCursorAt(Point p) const { return anyHand(hitTest(p)); }

bool Stage::pointerOver(const Clip& c) const {
  for (const Clip* t = hitTest(pointer_); t; t = t->parent())
    if (t == &c) return true;
  return false;
}

void Stage::advanceFrames() {
  if (!root_) return;
  std::vector<ClipRef> playing;
  std::vector<Clip*> todo{root_.get()};
  while (!todo.empty()) {
    Clip* c = todo.back();
    todo.pop_back();
    if (c->isPlaying() && c->totalFrames() > 1) playing.push_back(c->ref());
    for (size_t i = c->numChildren(); i-- > 0;) todo.push_back(c->childAt(i));
  }
  for (auto& r : playing)
    if (Clip* c = r.get()) c->advance();
}

}  // namespace fh
