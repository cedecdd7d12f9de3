#include "engine/stage.h"

#include <algorithm>

namespace fh {

namespace {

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

bool anyHand(const Clip* c) {
  for (; c; c = c->parent())
    if (c->buttonMode()) return true;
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
  return hit(root_.get(), Matrix{}, p);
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
