#pragma once
// AdPlacements: where the game asks the ad service for a banner or a
// full-screen ad, and what it does with the service's answers. The root owns
// one and keeps the operations' names as one-line forwarders; the state the
// steps read and write (adStatus, isBackground, the units bta and ita) is in
// the root's table (shell/ads_fields.h).
#include "engine/ads.h"

namespace fh {

class Ads;

class AdPlacements {
 public:
  explicit AdPlacements(Ads& root) : root_(root) {}

  void setupBanner();
  void requestBanner();
  void disposeBanner();
  void requestFullScreen();
  void showFullScreen();
  void disposeFullScreen();
  // The service's answers: a closed full-screen ad is asked for again, a
  // failed one at once, a failed banner set up anew; a loaded banner is placed.
  void onClosed(AdKind kind);
  void onFailed(AdKind kind);
  void onLoaded(AdKind kind);

 private:
  Ads& root_;
};

}  // namespace fh
