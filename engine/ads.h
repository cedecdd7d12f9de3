#pragma once
// The advertising service: an adaptive banner and a full-screen ad. The
// game asks; the service answers later with events (loaded, failed,
// closed) for either kind of ad, as an ad network does.
#include <functional>
#include <string>

#include "engine/listeners.h"

namespace fh {

enum class AdEvent { Loaded, Failed, Closed };
enum class AdKind { Banner, FullScreen };

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void init(const std::string& appId) = 0;
  virtual void setupBanner(const std::string& unitId) = 0;
  virtual void requestBanner() = 0;
  virtual void disposeBanner() = 0;
  // Where a loaded banner stands (its top-left, stage pixels), and its height.
  virtual void placeBanner(double x, double y) {}
  virtual double bannerHeight() const { return 0; }
  virtual void setBannerVisible(bool shown) {}
  virtual void requestFullScreen(const std::string& unitId) = 0;
  virtual bool showFullScreen() = 0;  // false when none is loaded
  virtual void disposeFullScreen() = 0;
  // The game's listener of both ads' events, dropped with its owner. There is
  // one: a second while the first's owner lives stops the program.
  void listen(ClipRef owner, std::function<void(AdEvent, AdKind)> fn) {
    listeners_.add("game", owner, std::move(fn));
  }

 protected:
  // An answer to the game's listener.
  void tell(AdEvent e, AdKind kind) { listeners_.dispatch(e, kind); }

 private:
  Listeners<AdEvent, AdKind> listeners_{"ad event"};
};

// No ad service at all (headless runs): requests are counted and never answered.
class NoAds : public AdService {
 public:
  void init(const std::string&) override {}
  void setupBanner(const std::string&) override {}
  void requestBanner() override { ++bannerRequests; }
  void disposeBanner() override { ++bannerDisposals; }
  void requestFullScreen(const std::string&) override { ++fullScreenRequests; }
  bool showFullScreen() override { return false; }
  void disposeFullScreen() override {}
  int bannerRequests = 0, bannerDisposals = 0, fullScreenRequests = 0;
};

}  // namespace fh
