#pragma once
// The runtime: one clock, one thread. Each step advances the clock by one
// frame (30 frames a second), plays a frame of every playing clip and runs
// the per-frame ticks, delivers queued pointer input, fires due timers and
// advances tweens (running their completions), then frees the clips
// destroyed during the step. Headless runs advance a virtual clock as fast
// as the machine allows; the SDL backend paces steps to the wall clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/app_services.h"
#include "engine/listeners.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "engine/timer_queue.h"
#include "engine/tween.h"

namespace fh {

enum class PointerAction { Down, Up, Move };

class Runtime {
 public:
  static constexpr double kFrameRate = 30;
  static constexpr double kFrameMs = 1000.0 / kFrameRate;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime the game talks to (the most recently created one still alive).
  static Runtime& current();
  static Runtime* currentOrNull();

  Stage& stage() { return stage_; }

  // ---- clock -----------------------------------------------------------
  double now() const { return now_; }  // ms since start
  uint64_t frames() const { return frames_; }
  void step();               // one frame
  void advance(double ms);   // virtual clock: every frame due within ms

  // ---- input -----------------------------------------------------------
  void queuePointer(PointerAction a, Point stagePoint);
  void deliverInput();  // delivers the queue now (the driver's taps use this)

  // ---- timers and ticks -------------------------------------------------
  // owner: the clip the timer belongs to; the timer dies with it. Pass {} for
  // a timer that belongs to the game as a whole.
  TimerId setTimeout(double ms, ClipRef owner, std::function<void()> fn);
  TimerId setInterval(double ms, ClipRef owner, std::function<void()> fn);
  void clearTimer(TimerId id) { timers_.cancel(id); }
  bool timerActive(TimerId id) const { return timers_.active(id); }
  TimerQueue& timers() { return timers_; }
  // A callback every frame (after the frames are played), dropped with its owner.
  void onTick(std::string key, ClipRef owner, std::function<void()> fn);
  void offTick(std::string_view key);

  // ---- tweens ----------------------------------------------------------
  TweenId tween(Clip& c, const TweenTo& to, double ms, Ease e = Ease::QuadOut,
                std::function<void()> done = {}, double delayMs = 0);
  TweenId tweenAlong(Clip& c, std::vector<Point> through, double ms, Ease e = Ease::QuadOut,
                     std::function<void()> done = {}, double delayMs = 0);
  Tweens& tweens() { return tweens_; }

  // ---- sound -----------------------------------------------------------
  // A new output takes the volumes in force.
  void setSoundOutput(std::unique_ptr<SoundOutput> s);
  SoundOutput* soundOutput() { return sound_.get(); }
  // Starts a library sound (loops: times it plays) and logs its name; -1 for an unknown name.
  ChannelId playSound(const std::string& name, int loops = 1);
  void stopSound(ChannelId ch);
  void stopAllSounds();
  void setMasterMute(bool m) { masterMute_ = m; }
  void setVolume(SoundKind kind, double volume);
  double volume(SoundKind kind) const { return volumes_[kind == SoundKind::Music ? 0 : 1]; }  // the --mute option: nothing reaches the speakers
  // Names started since the last call, in order.
  std::vector<std::string> takeSoundLog();

  // ---- store -----------------------------------------------------------
  void setStoreDevice(std::shared_ptr<StoreDevice> d) { storeDevice_ = std::move(d); }
  // Opens (once) and returns the store of that name.
  KeyValueStore& store(const std::string& name);

  // ---- app services ----------------------------------------------------
  void setApp(std::unique_ptr<AppServices> a) { app_ = std::move(a); }
  AppServices& app() { return *app_; }
  // Listeners of the app's events and of the keys, each under a key and
  // dropped with its owner ({} for one that belongs to the game as a whole).
  // A key already taken by a living listener is a programming error: the
  // program stops (engine/listeners.h).
  void onAppEvent(std::string key, ClipRef owner, std::function<void(AppEvent)> fn);
  void onKey(std::string key, ClipRef owner, std::function<void(HardwareKey)> fn);
  void dispatchAppEvent(AppEvent e);
  void dispatchKey(HardwareKey k);
  // A letter key of a keyboard ('a'..'z'), for the game's own shortcuts; the
  // hardware keys above still hear every key as they always did.
  void onLetter(std::string key, ClipRef owner, std::function<void(char)> fn);
  void dispatchLetter(char c);
  // A key that is held (Space) told again when it is let go.
  void onKeyUp(std::string key, ClipRef owner, std::function<void(HardwareKey)> fn);
  void dispatchKeyUp(HardwareKey k);

  // ---- ads -------------------------------------------------------------
  void setAds(std::unique_ptr<AdService> a) { ads_ = std::move(a); }
  AdService& ads() { return *ads_; }

  Random& random() { return random_; }

 private:
  Runtime* previous_ = nullptr;
  Stage stage_;
  double now_ = 0;
  uint64_t frames_ = 0;
  TimerQueue timers_;
  Tweens tweens_;
  struct Tick {
    std::string key;
    ClipRef owner;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Tick> ticks_, tickScratch_;
  struct QueuedPointer {
    PointerAction a;
    Point p;
  };
  std::vector<QueuedPointer> input_;
  std::unique_ptr<SoundOutput> sound_;
  bool masterMute_ = false;
  double volumes_[2] = {1, 1};
  std::vector<std::string> soundLog_;
  std::shared_ptr<StoreDevice> storeDevice_;
  std::vector<std::unique_ptr<KeyValueStore>> stores_;
  std::unique_ptr<AppServices> app_;
  Listeners<AppEvent> appListeners_{"app event"};
  Listeners<HardwareKey> keyListeners_{"key"};
  Listeners<char> letterListeners_{"letter"};
  Listeners<HardwareKey> keyUpListeners_{"key-up"};
  std::unique_ptr<AdService> ads_;
  Random random_;
};

// Shorthand for the game code.
inline Runtime& rt() { return Runtime::current(); }

}  // namespace fh
