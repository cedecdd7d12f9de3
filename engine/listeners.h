#pragma once
// A list of listeners kept under keys, each belonging to an owner clip and
// dropped with it ({} for a listener that belongs to the game as a whole),
// as timers, tweens, ticks and stage listeners are. A key is taken once: a
// second listener under a key whose listener still lives is a programming
// error, and stops the program naming the list and the key.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.h"

namespace fh {

template <class... Args>
class Listeners {
 public:
  explicit Listeners(const char* kind) : kind_(kind) {}

  void add(std::string key, ClipRef owner, std::function<void(Args...)> fn) {
    prune();
    for (const Entry& e : list_)
      if (e.key == key) {
        std::fprintf(stderr,
                     "fernhollow: a second %s listener \"%s\" while the first still lives\n", kind_,
                     key.c_str());
        std::abort();
      }
    const bool owned = !(owner == ClipRef{});
    list_.push_back({std::move(key), owner, owned,
                     std::make_shared<std::function<void(Args...)>>(std::move(fn))});
  }
  void remove(std::string_view key) {
    std::erase_if(list_, [&](const Entry& e) { return e.key == key; });
  }
  bool has(std::string_view key) const {
    for (const Entry& e : list_)
      if (e.key == key && alive(e)) return true;
    return false;
  }
  // Runs a copy of the list: a listener may add or remove listeners, and one
  // whose owner went away meanwhile does not run.
  void dispatch(Args... args) {
    prune();
    const std::vector<Entry> now = list_;
    for (const Entry& e : now)
      if (alive(e)) (*e.fn)(args...);
  }

 private:
  struct Entry {
    std::string key;
    ClipRef owner;
    bool owned;
    std::shared_ptr<std::function<void(Args...)>> fn;
  };
  static bool alive(const Entry& e) { return !e.owned || e.owner.get(); }
  void prune() {
    std::erase_if(list_, [](const Entry& e) { return !alive(e); });
  }

  const char* kind_;
  std::vector<Entry> list_;
};

}  // namespace fh
