// Where the game asks the ad service for a banner or a full-screen ad.
#include "shell/ad_placements.h"

#include "shell/ads.h"
#include "engine/stage.h"
#include "inventory/inventory_bar.h"

namespace fh {

void AdPlacements::setupBanner() {
  if (!root_.isBackground) rt().ads().setupBanner(root_.bta);
}

void AdPlacements::requestBanner() {
  if (!root_.isBackground) rt().ads().requestBanner();
}

void AdPlacements::disposeBanner() { rt().ads().disposeBanner(); }

void AdPlacements::requestFullScreen() { rt().ads().requestFullScreen(root_.ita); }

void AdPlacements::showFullScreen() {
  if (root_.isBackground) return;
  root_.adStatus = rt().ads().showFullScreen();
}

void AdPlacements::disposeFullScreen() {
  root_.adStatus = false;
  rt().ads().disposeFullScreen();
}

// ---- what the ad service reports ------------------------------------------------

void AdPlacements::onClosed(AdKind kind) {
  root_.adStatus = false;
  if (kind == AdKind::FullScreen) requestFullScreen();
}

void AdPlacements::onFailed(AdKind kind) {
  // Asked again at once, without limit: the service takes its time to answer.
  if (kind == AdKind::FullScreen) {
    requestFullScreen();
  } else {
    disposeBanner();
    setupBanner();
    requestBanner();
  }
}

void AdPlacements::onLoaded(AdKind kind) {
  // A loaded banner stands on the bottom edge, just right of the inventory
  // bar: over the floor of every room and close-up, clear of the bar's
  // controls and of everything there is to tap. A full-screen ad waits until
  // it is asked for.
  if (kind == AdKind::Banner)
    rt().ads().placeBanner(kBarWidth + 4, kStageHeight - rt().ads().bannerHeight());
}

}  // namespace fh
