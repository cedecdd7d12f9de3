#pragma once
// One-shot and repeating timers in milliseconds on the runtime's clock.
// Timers fire in order of their due time (ties in the order they were
// added). A timer owned by a clip is dropped once that clip is gone.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/clip.h"

namespace fh {

using TimerId = uint32_t;  // 0 is never a valid id

class TimerQueue {
 public:
  // Calls fn after delayMs, then every delayMs again, `repeat` times in all
  // (0: forever). owner may be empty for timers that belong to no clip.
  TimerId add(double nowMs, double delayMs, int repeat, ClipRef owner, std::function<void()> fn,
              bool hasOwner = true);
  void cancel(TimerId id);
  bool active(TimerId id) const;
  // Fires every timer due at or before nowMs, each at its own due time in
  // order. A clock moved in many pieces lands a hair off the sum of them:
  // a timer due within kDueSlackMs after nowMs counts as due.
  static constexpr double kDueSlackMs = 1e-6;
  void fireDue(double nowMs);
  // Earliest due time, or a negative number when nothing is scheduled.
  double nextDue() const;
  size_t size() const { return timers_.size(); }
  void clear() { timers_.clear(); }

 private:
  struct Timer {
    TimerId id;
    double due, interval;
    int remaining;  // 0 = forever
    uint64_t seq;
    bool hasOwner;
    ClipRef owner;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Timer> timers_;
  TimerId nextId_ = 1;
  uint64_t seq_ = 0;
};

}  // namespace fh
