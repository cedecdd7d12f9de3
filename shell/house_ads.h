#pragma once
// Ad services for the desktop, where no ad network can be reached:
// HouseAds shows our own banner and full-screen ad for another title of
// ours, loading (and now and then failing) after a moment as a real
// service does; it advertises the title only when its store page
// (otherGameAddress) is set, and a tap on the full-screen ad opens it; FailingAds answers every request with a failure (--no-ads).
// The game's retries run against both alike.
#include "engine/ads.h"
#include "engine/clip.h"

namespace fh {

class HouseAds : public AdService {
 public:
  // failOneIn: about one request in this many fails (0: none).
  explicit HouseAds(int failOneIn = 5) : failOneIn_(failOneIn) {}
  void init(const std::string&) override {}
  void setupBanner(const std::string&) override {}
  void requestBanner() override;
  void disposeBanner() override;
  void placeBanner(double x, double y) override;
  double bannerHeight() const override { return kBannerHeight; }
  void setBannerVisible(bool shown) override;
  void requestFullScreen(const std::string&) override;
  bool showFullScreen() override;
  void disposeFullScreen() override;

  // The banner's picture is 320 x 50; it is shown at a size that fits the
  // strip of floor beside the bar, where nothing the player taps lies.
  static constexpr double kBannerScale = 0.68;
  static constexpr double kBannerHeight = 50 * kBannerScale;
  static constexpr double kLoadMs = 600;

 private:
  bool fails();
  void openTitle();
  void answer(AdKind kind, AdEvent e);
  ClipRef banner_, full_;
  bool fullReady_ = false, bannerShown_ = true;
  int failOneIn_;
};

class FailingAds : public AdService {
 public:
  void init(const std::string&) override {}
  void setupBanner(const std::string&) override {}
  void requestBanner() override { later(AdKind::Banner); }
  void disposeBanner() override {}
  void requestFullScreen(const std::string&) override { later(AdKind::FullScreen); }
  bool showFullScreen() override { return false; }
  void disposeFullScreen() override {}
  // A failed load takes a moment, so the game's retries do not spin.
  static constexpr double kFailMs = 1000;

 private:
  void later(AdKind kind);
};

}  // namespace fh
