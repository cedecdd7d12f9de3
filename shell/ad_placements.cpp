// Where the game asks the ad service for a banner or a full-screen ad, and
// the outbound links.
#include "shell/ad_placements.h"

#include "shell/ads.h"
#include "engine/stage.h"
#include "inventory/inventory_bar.h"
#include "shell/hint_card.h"
#include "shell/my_var.h"
#include "shell/settings.h"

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

// ---- the outbound links ------------------------------------------------------------

void Ads::openAddress(const std::string& url) {
  if (linkShown(url)) rt().app().openUrl(url);
}

void Ads::showLink(Clip& c, const std::string& address) { c.setVisible(linkShown(address)); }

void Ads::moreGames() { openAddress(settings().moreGamesAddress); }
void Ads::gamesPage() { openAddress(settings().gamesPageAddress); }

void Ads::walk() {
  playSound("button");
  openAddress(settings().walkthroughAddress);
}

void Ads::bindWalkthrough() {
  need("watch_vid").setVisible(false);
  bindClick("walk_btn", "walk_fun", &Ads::hint_fun);
}

// The lightbulb opens the hint card; its last line leads to the prompt below.
void Ads::hint_fun() { openHintCard(); }

void Ads::walk_fun() {
  MyVar::Hint_clicked = true;  // clock, countdown and music stand still
  stopAllSound();
  Clip& w = need("watch_vid");
  w.setVisible(true);
  raiseToTop(&w);
}

void Ads::playVideo() {
  Clip& prompt = need("watch_vid");
  if (MyVar::yes_Clicked) {
    MyVar::yes_Clicked = false;
    prompt.setVisible(false);
    if (MyVar::Hint_clicked) {
      MyVar::Hint_clicked = false;
      // The music comes back when the player returns from the browser.
      openAddress(my_VIDEO_ID);
    }
  } else if (MyVar::no_Clicked) {
    MyVar::no_Clicked = false;
    prompt.setVisible(false);
    MyVar::Hint_clicked = false;
    MyVar::yes_Clicked = false;
    soundFun_new();
  }
}

}  // namespace fh
