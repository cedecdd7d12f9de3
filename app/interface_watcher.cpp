/*
 * Polls a source of network interfaces on its own thread and calls back when a listing differs
 * from the last one.
 */
#include "app/interface_watcher.h"

namespace fh {

namespace {

// Compares by position, so the same interfaces in another order count as a change.
bool same(const std::vector<NetworkInterface>& a, const std::vector<NetworkInterface>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].active != b[i].active) return false;
  return true;
}

}  // namespace

InterfaceWatcher::InterfaceWatcher(Source source, std::function<void()> changed,
                                   std::chrono::milliseconds interval)
    : source_(std::move(source)), changed_(std::move(changed)), interval_(interval), last_(source_()) {
  thread_ = std::thread([this] { run(); });
}

InterfaceWatcher::~InterfaceWatcher() {
  {
    std::lock_guard lk(mu_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void InterfaceWatcher::run() {
  std::unique_lock lk(mu_);
  for (;;) {
    if (cv_.wait_for(lk, interval_, [this] { return stop_; })) return;
    // Unlocked while the source and callback run, so the destructor can set stop_ meanwhile; its
    // join still waits for them to return.
    lk.unlock();
    auto now = source_();
    const bool moved = !same(now, last_);
    if (moved) last_ = std::move(now);
    if (moved) changed_();
    lk.lock();
  }
}

}  // namespace fh
