/*
 * Keeps timers in an unsorted list and, when fireDue is called, runs those that are due, earliest
 * first and equal times by sequence number. A timer is erased or rescheduled before its callback
 * runs, so the callback finds the list consistent. Timers whose owner is gone are dropped without
 * firing.
 */
#include "engine/timer_queue.h"

#include <algorithm>

namespace fh {

TimerId TimerQueue::add(double nowMs, double delayMs, int repeat, ClipRef owner,
                        std::function<void()> fn, bool hasOwner) {
  const TimerId id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  // A repeat of 0 or less is stored as 0, which fireDue never counts down, so that timer runs
  // until it is cancelled.
  delayMs = std::max(0.0, delayMs);
  timers_.push_back({id, nowMs + delayMs, delayMs, std::max(0, repeat), seq_++, hasOwner, owner,
                     std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

void TimerQueue::cancel(TimerId id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool TimerQueue::active(TimerId id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

double TimerQueue::nextDue() const {
  double best = -1;
  for (auto& t : timers_)
    if (best < 0 || t.due < best) best = t.due;
  return best;
}

void TimerQueue::fireDue(double nowMs) {
  for (;;) {
    // Pick the earliest due timer; callbacks may add or cancel timers, so search each time.
    auto it = timers_.end();
    for (auto i = timers_.begin(); i != timers_.end(); ++i) {
      if (i->due > nowMs + kDueSlackMs) continue;
      if (it == timers_.end() || i->due < it->due || (i->due == it->due && i->seq < it->seq)) it = i;
    }
    if (it == timers_.end()) return;
    if (it->hasOwner && !it->owner.get()) {
      timers_.erase(it);
      continue;
    }
    // This shared pointer keeps the callback alive while it runs, even if its timer is erased.
    auto fn = it->fn;
    const TimerId id = it->id;
    if (it->remaining == 1) {
      timers_.erase(it);
    } else {
      if (it->remaining > 1) --it->remaining;
      // A zero interval would spin forever; a repeating timer waits at least 1 ms.
      it->due += std::max(1.0, it->interval);
      it->seq = seq_++;
    }
    (void)id;
    (*fn)();
  }
}

}  // namespace fh
