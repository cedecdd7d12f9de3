// Where the game asks the ad service for a banner or a full-screen ad, and
// the outbound links.
#include "shell/ads.h"
#include "shell/settings.h"

namespace fh {

void Ads::setupBanner() {
  if (!isBackground) rt().ads().setupBanner(bta);
}

void Ads::requestBanner() {
  if (!isBackground) rt().ads().requestBanner();
}

void Ads::disposeBanner() { rt().ads().disposeBanner(); }

void Ads::requestFullScreenAd() { rt().ads().requestFullScreen(ita); }

void Ads::showFullScreenAd() {
  if (isBackground) return;
  adStatus = rt().ads().showFullScreen();
}

void Ads::disposeFullScreenAd() {
  adStatus = false;
  rt().ads().disposeFullScreen();
}

void Ads::openAddress(const std::string& url) { rt().app().openUrl(url); }

void Ads::moreGames() { openAddress(settings::moreGamesAddress); }

}  // namespace fh
