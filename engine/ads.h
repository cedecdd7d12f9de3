#pragma once
// The advertising service: an adaptive banner and a full-screen ad.
// Desktop and headless builds have no ad network; their service reports
// every full-screen request as failed, so the game goes on without one.
#include <functional>
#include <string>

namespace fh {

enum class AdEvent { Loaded, Failed, Closed };

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void init(const std::string& appId) = 0;
  virtual void setupBanner(const std::string& unitId) = 0;
  virtual void requestBanner() = 0;
  virtual void disposeBanner() = 0;
  virtual void requestFullScreen(const std::string& unitId) = 0;
  virtual bool showFullScreen() = 0;  // false when none is loaded
  virtual void disposeFullScreen() = 0;
  // Events of the full-screen ad.
  std::function<void(AdEvent)> onFullScreenEvent;
};

// No ads at all: full-screen requests fail at once, the banner is never shown.
class NoAds : public AdService {
 public:
  void init(const std::string&) override {}
  void setupBanner(const std::string&) override {}
  void requestBanner() override { ++bannerRequests; }
  void disposeBanner() override { ++bannerDisposals; }
  void requestFullScreen(const std::string&) override {
    ++fullScreenRequests;
    if (onFullScreenEvent) onFullScreenEvent(AdEvent::Failed);
  }
  bool showFullScreen() override { return false; }
  void disposeFullScreen() override {}
  int bannerRequests = 0, bannerDisposals = 0, fullScreenRequests = 0;
};

}  // namespace fh
