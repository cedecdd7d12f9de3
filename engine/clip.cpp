/*
 * Runs a tree of clips: ownership, playback of layout timelines, placement and pointer listeners.
 * Adding a clip starts it, and from then on entering a frame first matches its children to the
 * layout and then runs that frame's action. Destruction has two steps: a clip is marked dead and
 * moved to a graveyard, and its memory goes only when collectGarbage runs, so code still executing
 * inside it stays valid. collectGarbage therefore belongs where no clip code is on the stack.
 * References go through a slot table shared by all clips, which lets them notice a death at once.
 */
#include "engine/clip.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <map>

#include "engine/art_catalog.h"
#include "engine/layout_library.h"
#include "engine/text_field.h"

namespace fh {

namespace {

// Slot table behind ClipRef. Slot 0 is never used, so a default ClipRef is null.
struct Slot {
  Clip* clip = nullptr;
  // Counts the deaths seen by this slot and is not reset on reuse. A ref taken at generation 1
  // stays null after the slot passes to a new clip at generation 2.
  uint32_t gen = 1;
};
std::vector<Slot>& slots() {
  static std::vector<Slot> s(1);
  return s;
}
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}
std::vector<std::unique_ptr<Clip>>& graveyard() {
  static std::vector<std::unique_ptr<Clip>> g;
  return g;
}
// A function-local static is built on first use, so classes can be registered from static
// initialisers in other source files, whatever order those run in.
std::map<std::string, Clip::Factory>& registry() {
  static std::map<std::string, Clip::Factory> r;
  return r;
}
// Clips constructed and not yet destructed, so those waiting in the graveyard still count.
size_t g_live = 0;

}  // namespace

ArtCatalog& ArtCatalog::instance() {
  static ArtCatalog c;
  return c;
}

// A dead clip gives a null ref. Its slot already carries the next generation, which a later clip
// in that slot will share.
ClipRef::ClipRef(const Clip* c) {
  if (c && !c->dead_) {
    index_ = c->slot_;
    gen_ = slots()[c->slot_].gen;
  }
}

Clip* ClipRef::get() const {
  if (index_ == 0) return nullptr;
  const Slot& s = slots()[index_];
  return s.gen == gen_ ? s.clip : nullptr;
}

Clip::Clip() {
  auto& s = slots();
  if (!freeSlots().empty()) {
    slot_ = freeSlots().back();
    freeSlots().pop_back();
  } else {
    slot_ = uint32_t(s.size());
    s.push_back({});
  }
  s[slot_].clip = this;
  ++g_live;
}

Clip::Clip(const Layout* layout) : Clip() { layout_ = layout; }

// The layout is mandatory here: a class name without one ends the program.
Clip::Clip(const std::string& cls) : Clip(LayoutLibrary::find(cls)) {
  class_ = cls;
  if (!layout_) layoutFault(cls + " has no layout in assets/layouts");
}

void layoutFault(const std::string& what) {
  std::fprintf(stderr, "fernhollow: broken layout: %s\n", what.c_str());
  std::abort();
}

// markDead does nothing if the clip was already marked. The slot is freed only here, so it cannot
// be reused while a dead clip's memory still exists.
Clip::~Clip() {
  markDead();
  children_.clear();
  freeSlots().push_back(slot_);
  --g_live;
}

// Marks the whole subtree but leaves the children in place, since an action may still be running
// in one of them.
void Clip::markDead() {
  if (dead_) return;
  dead_ = true;
  // Bumping the generation makes every outstanding ClipRef resolve to nothing.
  Slot& s = slots()[slot_];
  s.clip = nullptr;
  ++s.gen;
  listeners_.clear();
  for (auto& c : children_) c->markDead();
}

Clip* Clip::root() {
  Clip* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

Clip* Clip::addChild(std::unique_ptr<Clip> c) { return addChildAt(std::move(c), children_.size()); }

// Takes ownership; an index past the end means on top. A clip is started only the first time, so
// one that was detached and added again keeps its frame. Its first action can run before this
// returns.
Clip* Clip::addChildAt(std::unique_ptr<Clip> c, size_t index) {
  assert(c && !c->parent_);
  Clip* raw = c.get();
  raw->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + long(index), std::move(c));
  if (!raw->started_) raw->start();
  return raw;
}

std::unique_ptr<Clip> Clip::detachChild(Clip* c) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == c) {
      std::unique_ptr<Clip> out = std::move(*it);
      children_.erase(it);
      out->parent_ = nullptr;
      // Suppressing the spec stops syncTimeline from recreating the child while the playhead stays
      // in its range. With specIndex_ at -1 the clip belongs to code: if it is added again, the
      // timeline neither moves nor removes it.
      if (out->specIndex_ >= 0) {
        suppressed_.push_back(out->specIndex_);
        out->specIndex_ = -1;
      }
      return out;
    }
  }
  return nullptr;
}

void Clip::destroyChild(Clip* c) {
  std::unique_ptr<Clip> out = detachChild(c);
  if (!out) return;
  out->markDead();
  graveyard().push_back(std::move(out));
}

void Clip::removeFromParent() {
  if (parent_) parent_->destroyChild(this);
}

void Clip::collectGarbage() {
  // Destructors may destroy more clips; loop until the graveyard stays empty.
  while (!graveyard().empty()) {
    // The list is moved out first, because a destructor that destroys another clip pushes to the
    // graveyard, which must not be the vector being cleared.
    auto dead = std::move(graveyard());
    graveyard().clear();
    dead.clear();
  }
}

size_t Clip::liveCount() { return g_live; }

// Walks a path such as "panel/label": "panel" among the direct children, then "label" among that
// one's. Where names repeat, the lowest child wins; a missing step gives nullptr.
Clip* Clip::findChild(std::string_view name) const {
  const Clip* cur = this;
  while (cur) {
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    const Clip* next = nullptr;
    for (auto& ch : cur->children_) {
      if (ch->name_ == head) {
        next = ch.get();
        break;
      }
    }
    if (slash == std::string_view::npos) return const_cast<Clip*>(next);
    cur = next;
    name = name.substr(slash + 1);
  }
  return nullptr;
}

Clip& Clip::child(std::string_view name) const {
  Clip* c = findChild(name);
  if (!c) {
    std::fprintf(stderr, "fernhollow: %s has no child \"%.*s\"\n", class_.c_str(),
                 int(name.size()), name.data());
    std::abort();
  }
  return *c;
}

Clip& Clip::need(std::string_view name) const {
  Clip* c = findChild(name);
  if (!c) layoutFault(class_ + " has no child \"" + std::string(name) + "\" on frame " +
                      std::to_string(frame_));
  return *c;
}

int Clip::childIndex(const Clip* c) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == c) return int(i);
  return -1;
}

void Clip::setChildIndex(Clip* c, size_t index) {
  const int cur = childIndex(c);
  if (cur < 0) return;
  std::unique_ptr<Clip> p = std::move(children_[size_t(cur)]);
  children_.erase(children_.begin() + cur);
  // The index counts positions after the removal. With children A, B, C, moving A to 2 leaves B, C
  // and inserts at the end, giving B, C, A.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + long(index), std::move(p));
}

void Clip::raiseToTop(Clip* c) { setChildIndex(c, children_.size()); }

// ---- timeline -------------------------------------------------------------

int Clip::totalFrames() const {
  int n = layout_ ? layout_->frames : 1;
  // Entry 0 of actions_ is unused, so its size less one is the highest frame with an entry. A
  // 5-frame layout with an action set on frame 8 has 8 frames.
  return std::max<int>(n, int(actions_.size()) - 1);
}

// The label in force is the nearest one at or before the current frame, whatever order the list is
// in. With labels on 1 and 10, frame 7 reports the one on 1.
std::string Clip::currentLabel() const {
  if (!layout_) return "";
  int best = 0;
  std::string label;
  for (auto& l : layout_->labels) {
    if (l.frame <= frame_ && l.frame > best) {
      best = l.frame;
      label = l.label;
    }
  }
  return label;
}

int Clip::frameOf(std::string_view label) const {
  if (!layout_) return 0;
  for (auto& l : layout_->labels)
    if (l.label == label) return l.frame;
  return 0;
}

void Clip::frame(int n, std::function<void()> action) {
  if (n < 1) return;
  if (actions_.size() <= size_t(n)) actions_.resize(size_t(n) + 1);
  actions_[size_t(n)] = std::move(action);
}

void Clip::frame(std::string_view label, std::function<void()> action) {
  const int n = frameOf(label);
  // Where asserts are compiled out, an unknown label gives 0 and the action is dropped by the
  // overload above.
  assert(n > 0 && "frame action for an unknown label");
  frame(n, std::move(action));
}

void Clip::gotoAndStop(int f) {
  // Set before the frame is entered, so that the frame's own action can start playback again.
  // Going to the current frame changes only this flag and does not rerun the action.
  playing_ = false;
  if (dead_) return;
  f = std::clamp(f, 1, totalFrames());
  if (f != frame_) enterFrame(f);
}
void Clip::gotoAndPlay(int f) {
  playing_ = true;
  if (dead_) return;
  f = std::clamp(f, 1, totalFrames());
  if (f != frame_) enterFrame(f);
}
void Clip::gotoAndStop(std::string_view label) {
  // An unknown label gives 0 and leaves both the frame and the playing state alone.
  if (int f = frameOf(label)) gotoAndStop(f);
}
void Clip::gotoAndPlay(std::string_view label) {
  if (int f = frameOf(label)) gotoAndPlay(f);
}
void Clip::nextFrame() { gotoAndStop(std::min(frame_ + 1, totalFrames())); }
void Clip::prevFrame() { gotoAndStop(std::max(frame_ - 1, 1)); }

void Clip::advance() {
  if (dead_ || !playing_) return;
  const int total = totalFrames();
  if (total <= 1) return;
  enterFrame(frame_ >= total ? 1 : frame_ + 1);
}

void Clip::start() {
  build();
  runFirstAction();
}

void Clip::build() {
  started_ = true;
  // Art that is already set, for example by the child spec that placed this clip, wins over the
  // layout's own.
  if (layout_ && !layout_->art.empty() && art_.empty()) art_ = layout_->art;
  if (layout_ && layout_->stopped) playing_ = false;
  frame_ = 1;
  syncTimeline();
}

void Clip::runFirstAction() {
  // A parent may already have sent this clip elsewhere; then frame 1's action is skipped.
  if (dead_) return;
  if (frame_ == 1) runAction(1);
  runChildrenFirstActions();
}

void Clip::runChildrenFirstActions() {
  // The list is taken out first because a child's action may send this clip to another frame,
  // which fills and runs fresh_ again. The refs and the parent check skip children destroyed or
  // moved meanwhile.
  auto fresh = std::move(fresh_);
  fresh_.clear();
  for (auto& r : fresh) {
    if (dead_) return;
    Clip* c = r.get();
    if (c && c->parent_ == this) c->runFirstAction();
  }
}

void Clip::runAction(int f) {
  if (size_t(f) < actions_.size() && actions_[size_t(f)]) {
    // Copy: the action may replace this frame's action or destroy this clip;
    // the clip's memory lives on until the end of the step either way.
    auto action = actions_[size_t(f)];
    action();
  }
}

void Clip::enterFrame(int f) {
  frame_ = f;
  // New children are built first, then this frame's action runs (it can find
  // them by name), then each new child's own first-frame action.
  syncTimeline();
  if (dead_) return;
  runAction(f);
  runChildrenFirstActions();
}

// Keys must be in ascending frame order: a becomes the last at or before the current frame, b the
// first at or after it. With x 0 on frame 1 and 100 on frame 11, frame 6 gives t = 5/10 and x =
// 50. Outside the keyed range both are the same end key, so the child holds still. Rotation is
// blended as a plain number, so 170 to -170 passes through 0.
void Clip::applyKeys(Clip& c, const ChildSpec& placed) const {
  if (placed.keys.empty()) return;
  const Key* a = &placed.keys.front();
  const Key* b = a;
  for (auto& k : placed.keys) {
    if (k.frame <= frame_) a = &k;
    if (k.frame >= frame_) {
      b = &k;
      break;
    }
    b = &k;
  }
  double t = 0;
  if (b->frame > a->frame) t = double(frame_ - a->frame) / double(b->frame - a->frame);
  auto lerp = [t](double p, double q) { return p + (q - p) * t; };
  c.x_ = lerp(a->x, b->x);
  c.y_ = lerp(a->y, b->y);
  c.sx_ = lerp(a->scaleX, b->scaleX);
  c.sy_ = lerp(a->scaleY, b->scaleY);
  c.rot_ = lerp(a->rotation, b->rotation);
  c.alpha_ = lerp(a->alpha, b->alpha);
}

void Clip::syncTimeline() {
  if (!layout_) return;
  const auto& specs = layout_->children;
  // Leave: destroy the children whose range does not hold this frame.
  for (size_t i = 0; i < children_.size();) {
    Clip* c = children_[i].get();
    if (c->specIndex_ >= 0) {
      const ChildSpec& s = specs[size_t(c->specIndex_)];
      if (frame_ < s.from || frame_ > s.to) {
        c->markDead();
        graveyard().push_back(std::move(children_[i]));
        children_.erase(children_.begin() + long(i));
        c->parent_ = nullptr;
        // The next child has moved into position i, so i must not advance.
        continue;
      }
    }
    ++i;
  }
  // A child removed by code comes back only after the playhead left its range.
  std::erase_if(suppressed_, [&](int si) {
    const ChildSpec& s = specs[size_t(si)];
    return frame_ < s.from || frame_ > s.to;
  });
  // Enter: create the children whose range begins, keep the rest.
  for (size_t si = 0; si < specs.size(); ++si) {
    const ChildSpec& s = specs[si];
    if (frame_ < s.from || frame_ > s.to) continue;
    Clip* existing = nullptr;
    size_t insertAt = children_.size();
    for (size_t i = 0; i < children_.size(); ++i) {
      const int ci = children_[i]->specIndex_;
      if (ci == int(si)) existing = children_[i].get();
      // Layout children keep their spec order: a new one goes below the first child with a higher
      // spec index. Children 0, -1, 3 with spec 2 entering become 0, -1, 2, 3. If none is higher,
      // it goes on top.
      if (ci > int(si) && insertAt == children_.size()) insertAt = i;
    }
    if (existing) {
      // A child with a single key is placed once, on creation, so code may move it afterwards
      // without being overruled on the next frame.
      if (s.keys.size() > 1 && !existing->scripted_) applyKeys(*existing, s);
      continue;
    }
    if (std::find(suppressed_.begin(), suppressed_.end(), int(si)) != suppressed_.end()) continue;
    std::unique_ptr<Clip> c = makeFromSpec(s);
    c->specIndex_ = int(si);
    applyKeys(*c, s);
    Clip* raw = c.get();
    raw->parent_ = this;
    children_.insert(children_.begin() + long(insertAt), std::move(c));
    raw->build();  // its own frame 1 action waits until ours has run
    fresh_.push_back(raw->ref());
  }
}

std::unique_ptr<Clip> Clip::makeFromSpec(const ChildSpec& s) {
  std::unique_ptr<Clip> c;
  if (s.cls == "TextField") {
    auto t = std::make_unique<TextField>(s.box.w, s.box.h, s.style);
    t->setText(s.text);
    c = std::move(t);
  } else {
    // A class that is not registered falls back to a plain clip, which can still show the spec's
    // art and text.
    if (!s.cls.empty()) c = create(s.cls);
    if (!c) c = std::make_unique<Clip>();
    if (!s.text.empty()) {
      Rect box = s.box;
      if (box.empty()) {
        const std::string& a = s.art.empty() ? c->art_ : s.art;
        if (auto r = ArtCatalog::instance().bounds(a)) box = *r;
      }
      TextStyle st = s.style;
      st.align = Align::Center;
      auto label = std::make_unique<TextField>(box.w, box.h, st);
      label->setText(s.text);
      label->setName("label");
      label->x_ = box.x;
      // Centres one line of text, taking its height as 1.25 times the font size: size 16 in a box
      // 40 high starts (40 - 20) / 2 = 10 below the top.
      label->y_ = box.y + (box.h - st.size * 1.25) / 2;
      c->addChild(std::move(label));
    }
  }
  c->name_ = s.name;
  if (!s.art.empty()) c->art_ = s.art;
  return c;
}

// ---- geometry -------------------------------------------------------------

Matrix Clip::globalMatrix() const {
  Matrix m = localMatrix();
  // Each parent's matrix goes on the left, so a point passes through the clip's own transform
  // first and the root's last.
  for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point Clip::globalToLocal(Point p) const {
  const Matrix m = globalMatrix();
  // A clip scaled to zero on an axis has no inverse; the default point stands in for the answer.
  return m.invertible() ? m.inverse().apply(p) : Point{};
}

std::optional<Rect> Clip::ownArea() const {
  // An explicit hit area wins: touch targets do not depend on the picture.
  if (hitArea_) return hitArea_;
  if (!art_.empty()) return ArtCatalog::instance().bounds(art_);
  return std::nullopt;
}

// The box is in the parent's coordinates. Each child reports in this clip's space and is then
// transformed by m, so nested rotations can give a box larger than the tightest fit. Hidden
// children are left out, but this clip's own visibility is not consulted.
Rect Clip::bounds() const {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  auto addRect = [&](const Rect& r, const Matrix& m) {
    const Rect b = transformBox(m, r);
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.w);
    y1 = std::max(y1, b.y + b.h);
  };
  const Matrix m = localMatrix();
  if (auto own = ownArea()) addRect(*own, m);
  for (auto& c : children_) {
    if (!c->visible_) continue;
    const Rect r = c->bounds();
    if (!r.empty()) addRect(r, m);
  }
  // Still at the starting extremes, so nothing had an area: the result is an empty box at the
  // clip's position.
  if (x0 > x1) return Rect{x_, y_, 0, 0};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// ---- listeners ------------------------------------------------------------

void Clip::on(EventType type, std::string key, Listener fn) {
  if (dead_) return;
  for (auto& l : listeners_)
    if (l.type == type && l.key == key) return;  // the same listener twice leaves one
  listeners_.push_back({type, std::move(key), std::make_shared<Listener>(std::move(fn))});
}

void Clip::off(EventType type, std::string_view key) {
  // A listener removed during a dispatch can still be called in that round, because dispatch holds
  // its own copy of the list.
  std::erase_if(listeners_, [&](const ListenerEntry& l) { return l.type == type && l.key == key; });
}

bool Clip::hasListener(EventType type, std::string_view key) const {
  for (auto& l : listeners_)
    if (l.type == type && l.key == key) return true;
  return false;
}

bool Clip::hasListeners(EventType type) const {
  for (auto& l : listeners_)
    if (l.type == type) return true;
  return false;
}

void Clip::dispatch(const PointerEvent& e) {
  // Snapshot: a listener may add or remove listeners, or destroy this clip.
  std::vector<std::shared_ptr<Listener>> fns;
  for (auto& l : listeners_)
    if (l.type == e.type) fns.push_back(l.fn);
  for (auto& f : fns) {
    // An earlier listener may have destroyed this clip; the rest are then skipped.
    if (dead_) return;
    (*f)(e);
  }
}

// ---- registry -------------------------------------------------------------

void Clip::registerClass(const std::string& name, Factory f) { registry()[name] = std::move(f); }

std::unique_ptr<Clip> Clip::create(const std::string& name) {
  auto it = registry().find(name);
  if (it == registry().end()) return nullptr;
  return it->second();
}

bool Clip::isRegistered(const std::string& name) { return registry().count(name) != 0; }

std::vector<std::string> Clip::registeredClasses() {
  std::vector<std::string> names;
  for (auto& [name, factory] : registry()) names.push_back(name);
  return names;
}

}  // namespace fh
