#include "scenes/reveal.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/bitmap.h"
#include "engine/stage.h"
#include "scenes/answers.h"
#include "shell/player_prefs.h"

namespace fh {

namespace {

constexpr const char* kArrows[] = {"Left_btn", "Right_btn", "Up_btn", "Down_btn"};
constexpr uint32_t kRingCore = 0xfff4cc;  // warm candle white
constexpr uint32_t kRingGlow = 0xf6d98b;  // the interface's amber
constexpr uint32_t kArrowCore = 0xffffff;
constexpr uint32_t kArrowGlow = 0xe9f1f7;  // snow

bool isArrow(const Clip& c) {
  for (const char* a : kArrows)
    if (c.name() == a) return true;
  return false;
}

Rect stageBox(const Clip& c) {
  const Rect r = c.bounds();
  return c.parent() ? transformBox(c.parent()->globalMatrix(), r) : r;
}

// A tap somewhere inside the clip's box reaches it (or a child of it).
bool reachable(const Stage& stage, const Clip& c, const Rect& b) {
  const double x0 = std::max(b.x, 0.0), y0 = std::max(b.y, 0.0);
  const double x1 = std::min(b.x + b.w, kStageWidth), y1 = std::min(b.y + b.h, kStageHeight);
  if (x1 <= x0 || y1 <= y0) return false;
  constexpr int kSteps = 6;
  for (int j = 0; j <= kSteps; ++j) {
    for (int i = 0; i <= kSteps; ++i) {
      // The centre first, then a grid kept just inside the edges.
      const double fx = i == 0 && j == 0 ? 0.5 : (i + 0.5) / (kSteps + 1);
      const double fy = i == 0 && j == 0 ? 0.5 : (j + 0.5) / (kSteps + 1);
      const Point p{x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy};
      for (const Clip* h = stage.hitTest(p); h; h = h->parent())
        if (h == &c) return true;
    }
  }
  return false;
}

bool armed(const Clip& c) {
  return c.buttonMode() && c.mouseEnabled() && !isSceneryLine(c) &&
         (c.hasListeners(EventType::Click) || c.hasListeners(EventType::Press));
}

void collect(const Stage& stage, Clip& c, std::vector<RevealRing>& out) {
  if (!c.visible()) return;
  if (armed(c)) {
    const Rect b = stageBox(c);
    if (!b.empty() && reachable(stage, c, b)) out.push_back({c.ref(), b, isArrow(c)});
  }
  for (size_t i = 0; i < c.numChildren(); ++i) collect(stage, *c.childAt(i), out);
}

// A soft ring: a bright thin line with a wide glow falling off either side,
// one stage pixel per buffer pixel.
std::shared_ptr<PixelBuffer> ringPicture(double rx, double ry, double pad, bool arrow) {
  const int w = int(std::ceil(2 * (rx + pad))), h = int(std::ceil(2 * (ry + pad)));
  auto buf = std::make_shared<PixelBuffer>(w, h);
  const uint32_t core = arrow ? kArrowCore : kRingCore, glow = arrow ? kArrowGlow : kRingGlow;
  const double line = arrow ? 1.3 : 1.8, spread = arrow ? 4.5 : 7.0, glowAlpha = arrow ? 0.35 : 0.5;
  const double cx = w / 2.0, cy = h / 2.0;
  auto channel = [](uint32_t c, int shift) { return double((c >> shift) & 0xff); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double q = std::sqrt((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry));
      const double len = std::sqrt(dx * dx + dy * dy);
      // Distance from the ellipse along the ray from its centre.
      const double d = q > 1e-9 ? len * (1 - 1 / q) : -std::min(rx, ry);
      const double a1 = std::exp(-(d * d) / (line * line));
      const double a2 = glowAlpha * std::exp(-(d * d) / (spread * spread));
      const double a = std::min(1.0, a1 + a2);
      if (a < 0.004) continue;
      const double t = a1 / (a1 + a2);
      uint8_t* px = buf->at(x, y);
      for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        px[k] = uint8_t(std::lround(channel(glow, shift) * (1 - t) + channel(core, shift) * t));
      }
      px[3] = uint8_t(std::lround(a * 255));
    }
  }
  buf->version = 1;
  return buf;
}

RevealLayer* layerOf(Runtime& r) {
  Clip* root = r.stage().root();
  return root ? dynamic_cast<RevealLayer*>(root->findChild("reveal")) : nullptr;
}

}  // namespace

bool isSceneryLine(const Clip& c) {
  // The HUD's boxes only say again what they count: a long press there still rings.
  return c.hasListener(EventType::Click, "decor") || c.hasListener(EventType::Click, "quiet") ||
         c.hasListener(EventType::Click, "hud_line");
}

std::vector<RevealRing> tappableNow(Clip& root) {
  std::vector<RevealRing> out;
  const Stage& stage = Runtime::current().stage();
  if (Clip* scene = root.findChild("scene")) collect(stage, *scene, out);
  for (const char* a : kArrows)
    if (Clip* c = root.findChild(a)) collect(stage, *c, out);
  return out;
}

RevealLayer::RevealLayer(const std::string& cls) : Clip(cls) {
  setMouseEnabled(false);
  setMouseChildren(false);
  frame(1, [this] {
    stop();
    Runtime& r = rt();
    // Keys reach the layer shown now, whichever screen built it.
    r.onKey("reveal", ref(), [&r](HardwareKey k) {
      if (RevealLayer* l = layerOf(r); l && k == HardwareKey::Space) l->keyDown();
    });
    r.onKeyUp("reveal", ref(), [&r](HardwareKey k) {
      if (RevealLayer* l = layerOf(r); l && k == HardwareKey::Space) l->keyUp();
    });
    // A key let go while the window was away never arrives: going to the
    // background ends the reveal.
    r.onAppEvent("reveal", ref(), [&r](AppEvent e) {
      if (RevealLayer* l = layerOf(r); l && e == AppEvent::Deactivate) l->set(false, false);
    });
    Stage& s = r.stage();
    s.offStage(StageEvent::Press, "reveal");
    s.offStage(StageEvent::Release, "reveal");
    s.onStage(StageEvent::Press, "reveal", ref(), [this](Point p) { pressed(p); });
    s.onStage(StageEvent::Release, "reveal", ref(), [this](Point) { released(); });
  });
}

void RevealLayer::pressed(Point p) {
  released();
  // Only a press where nothing takes input: a press on a clip stays that clip's.
  for (Clip* h = rt().stage().hitTest(p); h; h = h->parent())
    if ((h->hasListeners(EventType::Press) || h->hasListeners(EventType::Click)) && !isSceneryLine(*h))
      return;
  pressTimer_ = rt().setTimeout(kRevealPressMs, ref(), [this] {
    pressTimer_ = 0;
    if (rt().stage().pointerIsDown()) set(key_, true);
  });
}

void RevealLayer::released() {
  if (pressTimer_) rt().clearTimer(pressTimer_);
  pressTimer_ = 0;
  if (press_) set(key_, false);
}

void RevealLayer::set(bool key, bool press) {
  const bool was = showing();
  key_ = key;
  press_ = press;
  if (showing() == was) return;
  if (showing()) {
    shownAt_ = rt().now();
    framesToRefresh_ = 0;
    rt().onTick("reveal", ref(), [this] { pulse(); });
    pulse();
  } else {
    rt().offTick("reveal");
    rings_.clear();
    while (numChildren()) destroyChild(childAt(numChildren() - 1));
  }
}

// Rebuilds the rings from what can be tapped now; a ring whose target has
// not moved keeps its picture.
void RevealLayer::refresh() {
  Clip* root = this->root();
  std::vector<RevealRing> now = root ? tappableNow(*root) : std::vector<RevealRing>{};
  auto same = [](const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5 && std::abs(a.w - b.w) < 0.5 &&
           std::abs(a.h - b.h) < 0.5;
  };
  bool changed = now.size() != rings_.size();
  for (size_t i = 0; !changed && i < now.size(); ++i)
    changed = !(now[i].target == rings_[i].target) || !same(now[i].box, rings_[i].box);
  if (!changed) return;
  rings_ = std::move(now);
  while (numChildren()) destroyChild(childAt(numChildren() - 1));
  for (const RevealRing& r : rings_) {
    // An ellipse a little larger than the target's box, never a pinprick.
    const double rx = std::max(r.box.w * 0.56 + 4, 16.0), ry = std::max(r.box.h * 0.56 + 4, 16.0);
    const double pad = r.arrow ? 10 : 16;
    auto pic = ringPicture(rx, ry, pad, r.arrow);
    auto b = std::make_unique<BitmapClip>(pic);
    b->setName("ring" + std::to_string(numChildren() + 1));
    b->setMouseEnabled(false);
    b->setOffset(-pic->width / 2.0, -pic->height / 2.0);
    b->setPos(r.box.x + r.box.w / 2, r.box.y + r.box.h / 2);
    addChild(std::move(b));
  }
}

// A slow breath of the rings' brightness; the targets are looked for again
// every few frames, so a step that arms or retires a clip shows at once.
void RevealLayer::pulse() {
  if (framesToRefresh_-- <= 0) {
    framesToRefresh_ = 5;
    refresh();
  }
  const double t = (rt().now() - shownAt_) / 1000.0;
  // With reduced motion the rings hold still.
  const double a = reducedMotion() ? 0.9 : 0.78 + 0.22 * std::sin(t * 2 * M_PI / 1.6);
  for (size_t i = 0; i < numChildren(); ++i) childAt(i)->setAlpha(rings_[i].arrow ? a * 0.8 : a);
}

const bool kRegistered = registerGameClip<RevealLayer>("RevealLayer");

}  // namespace fh
