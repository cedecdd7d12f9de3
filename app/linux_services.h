#pragma once
// The machine services on a Linux desktop: the browser through xdg-open,
// the network interfaces through getifaddrs, the screen saver through SDL,
// and an exit request the window loop polls.
#include <atomic>
#include <string>
#include <vector>

#include "engine/app_services.h"

namespace fh {

class LinuxAppServices : public AppServices {
 public:
  // opener: the program given each web address as its only argument,
  // looked up on PATH unless it contains a '/'.
  explicit LinuxAppServices(std::string opener = "xdg-open");

  // Keeps the screen from blanking while on; does nothing before SDL's
  // video is up (headless runs).
  void setKeepAwake(bool on) override;
  bool keepAwake() const { return keepAwake_; }

  // Asks the window loop to end; see exitRequested().
  void exitApp() override;
  bool exitRequested() const { return exitRequested_.load(); }

  // Starts the opener on an address fh::isWebAddress accepts, without a
  // shell, and returns once the program has been started (true) or could not
  // be (false, one line on stderr). Refused addresses start nothing.
  //
  // The opener runs as a grandchild: the child forks it and exits at once,
  // so the only wait here is for that child (a fork's worth of time) and the
  // opener is adopted by init, which reaps it. A close-on-exec pipe carries
  // an exec failure back, so a missing program is reported here.
  bool openUrl(const std::string& url) override;

  // One entry per interface name, loopback left out; active when the
  // interface is up and running. Empty when the system cannot list them.
  std::vector<NetworkInterface> networkInterfaces() override;

 private:
  std::string opener_;
  bool keepAwake_ = false;
  std::atomic<bool> exitRequested_{false};
};

}  // namespace fh
