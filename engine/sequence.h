#pragma once
// Joining the completions of things that run side by side (two glides that
// swap two pieces, three pieces turning at once).
#include <functional>
#include <memory>

namespace fh {

// The returned callback runs `done` the `count`-th time it is called (once
// only); give it to each of `count` tweens or timers as their completion.
inline std::function<void()> whenAll(int count, std::function<void()> done) {
  auto left = std::make_shared<int>(count);
  auto fn = std::make_shared<std::function<void()>>(std::move(done));
  return [left, fn] {
    if (--*left == 0 && *fn) (*fn)();
  };
}

}  // namespace fh
