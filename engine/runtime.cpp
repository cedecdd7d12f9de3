/*
 * Drives the game from one clock: step plays a whole frame, and advance plays the frames that fit
 * in a span and then settles the clock between frames. Timers and tweens are always given now_, so
 * they follow this virtual time and not the machine's. Sound, stores and listeners are thin layers
 * over replaceable services. Work that may destroy clips ends with Clip::collectGarbage, once the
 * callbacks have returned.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace fh {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime()
    : previous_(g_current),
      sound_(std::make_unique<SilentSound>(std::vector<std::string>{})),
      storeDevice_(std::make_shared<MemoryDevice>()),
      app_(std::make_unique<RecordingAppServices>()),
      ads_(std::make_unique<NoAds>()) {
  g_current = this;
}

// Runtimes must be destroyed in the reverse order of their creation, because each one puts back
// the one that was current before it. Until the last line, cleanup code that asks for the current
// runtime still gets this one.
Runtime::~Runtime() {
  // The tree goes first: its clips may still refer to the services below.
  stage_.clearRoot();
  timers_.clear();
  tweens_.clear();
  Clip::collectGarbage();
  g_current = previous_;
}

Runtime& Runtime::current() {
  // The check is gone in builds with NDEBUG; code that may run without a runtime should ask
  // currentOrNull.
  assert(g_current && "no runtime");
  return *g_current;
}
Runtime* Runtime::currentOrNull() { return g_current; }

// The clock moves first, so frame code, ticks and input handlers of one step all read the same
// now().
void Runtime::step() {
  ++frames_;
  // Frame k happens at exactly k * 1000 / 30 ms, so no drift builds up.
  now_ = double(frames_) * 1000.0 / kFrameRate;
  stage_.advanceFrames();
  std::erase_if(ticks_, [](const Tick& t) { return !t.owner.get(); });
  // A tick may add or remove ticks: run a copy, kept in a member so that a
  // frame allocates nothing once the list has reached its size.
  tickScratch_.assign(ticks_.begin(), ticks_.end());
  // An earlier tick may take away the owner of a later one, hence the second check. A tick removed
  // by offTick during this loop still runs this once, from the copy.
  for (auto& t : tickScratch_)
    if (t.owner.get()) (*t.fn)();
  tickScratch_.clear();
  deliverInput();
  timers_.fireDue(now_);
  tweens_.update(now_);
  Clip::collectGarbage();
}

// From 0, advance(50) plays frame 1 (33.3 ms) but not frame 2 (66.7 ms), and leaves the clock at
// 50. Another advance(50) plays frames 2 and 3 and ends at 100. A negative span counts as 0, so
// the clock is not turned back.
void Runtime::advance(double ms) {
  const double target = now_ + std::max(0.0, ms);
  // Take every frame due at or before the target...
  while (double(frames_ + 1) * 1000.0 / kFrameRate <= target + TimerQueue::kDueSlackMs) step();
  // ...then the clock rests at the target, and timers due by then fire.
  now_ = target;
  // Without this, a timer due at 40 ms would wait for frame 2 even after advance(50).
  timers_.fireDue(now_);
  tweens_.update(now_);
  Clip::collectGarbage();
}

void Runtime::queuePointer(PointerAction a, Point p) { input_.push_back({a, p}); }

void Runtime::deliverInput() {
  // The queue is emptied before any handler runs, so input queued by a handler waits for the next
  // delivery.
  auto q = std::move(input_);
  input_.clear();
  for (auto& e : q) {
    switch (e.a) {
      case PointerAction::Down: stage_.pointerDown(e.p); break;
      case PointerAction::Up: stage_.pointerUp(e.p); break;
      case PointerAction::Move: stage_.pointerMove(e.p); break;
    }
  }
}

TimerId Runtime::setTimeout(double ms, ClipRef owner, std::function<void()> fn) {
  const bool owned = owner.get() != nullptr;
  return timers_.add(now_, ms, 1, owner, std::move(fn), owned);
}

TimerId Runtime::setInterval(double ms, ClipRef owner, std::function<void()> fn) {
  const bool owned = owner.get() != nullptr;
  return timers_.add(now_, ms, 0, owner, std::move(fn), owned);
}

void Runtime::onTick(std::string key, ClipRef owner, std::function<void()> fn) {
  // Unlike the key and app listeners, a second tick under a taken key is ignored and the first one
  // stays.
  for (auto& t : ticks_)
    if (t.key == key) return;
  ticks_.push_back({std::move(key), owner, std::make_shared<std::function<void()>>(std::move(fn))});
}

void Runtime::offTick(std::string_view key) {
  std::erase_if(ticks_, [&](const Tick& t) { return t.key == key; });
}

TweenId Runtime::tween(Clip& c, const TweenTo& to, double ms, Ease e, std::function<void()> done,
                       double delayMs) {
  return tweens_.to(now_, c.ref(), to, ms, e, std::move(done), delayMs);
}

TweenId Runtime::tweenAlong(Clip& c, std::vector<Point> through, double ms, Ease e,
                            std::function<void()> done, double delayMs) {
  return tweens_.along(now_, c.ref(), std::move(through), ms, e, std::move(done), delayMs);
}

ChannelId Runtime::playSound(const std::string& name, int loops) {
  if (!sound_ || !sound_->has(name)) return -1;
  soundLog_.push_back(name);
  // A muted sound is already in the log, so tests see it. The 0 is neither the -1 of an unknown
  // name nor a channel that stopSound would act on.
  if (masterMute_) return 0;
  return sound_->play(name, loops);
}

void Runtime::setSoundOutput(std::unique_ptr<SoundOutput> s) {
  sound_ = std::move(s);
  // An empty output is allowed: the volumes are kept for the next one.
  if (!sound_) return;
  sound_->setVolume(SoundKind::Music, volumes_[0]);
  sound_->setVolume(SoundKind::Effects, volumes_[1]);
}

void Runtime::setVolume(SoundKind kind, double volume) {
  // clamp would let NaN through, so a value that is not finite becomes 1 first; 1.7 is cut to 1.
  volume = std::clamp(std::isfinite(volume) ? volume : 1.0, 0.0, 1.0);
  volumes_[kind == SoundKind::Music ? 0 : 1] = volume;
  if (sound_) sound_->setVolume(kind, volume);
}

void Runtime::stopSound(ChannelId ch) {
  if (sound_ && ch > 0) sound_->stop(ch);
}

void Runtime::stopAllSounds() {
  if (sound_) sound_->stopAll();
}

std::vector<std::string> Runtime::takeSoundLog() {
  auto out = std::move(soundLog_);
  soundLog_.clear();
  return out;
}

KeyValueStore& Runtime::store(const std::string& name) {
  for (auto& s : stores_)
    if (s->name() == name) return *s;
  // Each store is held by pointer, so references handed out stay valid when the list grows. A
  // device set later goes only to stores opened after that.
  stores_.push_back(std::make_unique<KeyValueStore>(name, storeDevice_));
  return *stores_.back();
}

void Runtime::onAppEvent(std::string key, ClipRef owner, std::function<void(AppEvent)> fn) {
  appListeners_.add(std::move(key), owner, std::move(fn));
}

void Runtime::onKey(std::string key, ClipRef owner, std::function<void(HardwareKey)> fn) {
  keyListeners_.add(std::move(key), owner, std::move(fn));
}

void Runtime::onLetter(std::string key, ClipRef owner, std::function<void(char)> fn) {
  letterListeners_.add(std::move(key), owner, std::move(fn));
}

void Runtime::onKeyUp(std::string key, ClipRef owner, std::function<void(HardwareKey)> fn) {
  keyUpListeners_.add(std::move(key), owner, std::move(fn));
}

void Runtime::dispatchAppEvent(AppEvent e) {
  appListeners_.dispatch(e);
  // Events may arrive between steps; clips destroyed by a listener are freed now, not at the next
  // frame.
  Clip::collectGarbage();
}

void Runtime::dispatchKey(HardwareKey k) {
  keyListeners_.dispatch(k);
  Clip::collectGarbage();
}

void Runtime::dispatchLetter(char c) {
  letterListeners_.dispatch(c);
  Clip::collectGarbage();
}

void Runtime::dispatchKeyUp(HardwareKey k) {
  keyUpListeners_.dispatch(k);
  Clip::collectGarbage();
}

}  // namespace fh
