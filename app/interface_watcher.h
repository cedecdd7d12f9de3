#pragma once
// Watches the machine's network interfaces for the game: a thread lists them
// every interval and, when the list (names and whether each is up) has
// changed, calls `changed` — which only posts an event to the game thread;
// the game then runs its own connectivity check there.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/app_services.h"

namespace fh {

class InterfaceWatcher {
 public:
  using Source = std::function<std::vector<NetworkInterface>()>;
  // The first listing is taken now, on the calling thread; changes are
  // reported from the watcher's thread.
  InterfaceWatcher(Source source, std::function<void()> changed,
                   std::chrono::milliseconds interval = std::chrono::seconds(2));
  ~InterfaceWatcher();
  InterfaceWatcher(const InterfaceWatcher&) = delete;
  InterfaceWatcher& operator=(const InterfaceWatcher&) = delete;

 private:
  void run();
  Source source_;
  std::function<void()> changed_;
  std::chrono::milliseconds interval_;
  std::vector<NetworkInterface> last_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace fh
