// The game and the machine around it: focus and background, the hardware
// keys and the exit dialog, and the connectivity check.
#include "shell/ads.h"
#include "shell/hint_card.h"
#include "shell/my_var.h"

namespace fh {

void Ads::handleActivate() { rt().app().setKeepAwake(true); }

void Ads::onResume() {
  adStatus = false;
  isBackground = false;
  timedeactive = false;
  soundFun_new();
  if (currentFrame() == 1) {
    if (Clip* l = findChild("mainloadmc"); l && l->currentFrame() > 1) l->play();
  }
  requestFullScreenAd();
}

void Ads::handleDeactivate() {
  stopAllSound();
  if (gametimeStart) timedeactive = true;
  if (once) saveFun();
  if (currentFrame() == 1) {
    if (Clip* l = findChild("mainloadmc"); l && l->currentFrame() > 1) l->stop();
    if (adStatus) disposeFullScreenAd();
  }
}

void Ads::handleKeys(HardwareKey k) {
  if (currentFrame() == 1) {
    rt().app().exitApp();  // on the loader any key leaves at once
    return;
  }
  if (k == HardwareKey::Hint) {
    openHintCard();
    return;
  }
  if (k == HardwareKey::Back || k == HardwareKey::Menu || k == HardwareKey::Search) ExitAdFun();
}

void Ads::ExitAdFun() {
  ExitAdShow = true;
  if (isBackground) {
    // The dialog is already up: no second ad, no second dialog.
    disposeFullScreenAd();
    return;
  }
  showFullScreenAd();
  // The dialog follows whether or not an ad could be shown.
  rt().setTimeout(800, ref(), [this] {
    ExitAdShow = false;
    if (Clip* e = findChild("Exitbgshow")) e->gotoAndStop(2);
  });
}

void Ads::ETween1() {
  ExitAdShow = false;
  if (once) saveFun();
  isBackground = true;
  stopAllSound();
  rt().ads().setBannerVisible(false);  // nothing but the question while it is asked
  if (Clip* d = findChild("ext_level")) {
    d->setPos(0, 0);
    raiseToTop(d);
    bindClick(d->findChild("exYes"), "ETween2", &Ads::ETween2);
    bindClick(d->findChild("exNo"), "ETween3", &Ads::ETween3);
  }
  disposeFullScreenAd();
}

void Ads::ETween2() {
  isBackground = false;
  if (Clip* d = findChild("ext_level")) d->setPos(0, -800);
  if (once) saveFun();
  rt().app().exitApp();
}

void Ads::ETween3() {
  requestFullScreenAd();
  isBackground = false;
  rt().ads().setBannerVisible(true);
  if (Clip* d = findChild("ext_level")) d->setPos(0, -800);
  soundFun_new();
}

void Ads::isConnectionOn() {
  const auto interfaces = rt().app().networkInterfaces();
  for (auto& i : interfaces) {
    if (i.active) {
      hasWifi = true;
      break;
    }
    hasWifi = false;
    hasMobile = false;
  }
  const bool connected = hasWifi || hasMobile;
  const bool gameOpened = once || MyVar::monopen;
  Clip* pop = findChild("popUp");
  if (connected) {
    if (pop) pop->setVisible(false);
    if (gameOpened && MyVar::monVal) {
      MyVar::monVal = false;
      if (gametimeStart) {
        disposeBanner();
        setupBanner();
        requestBanner();
        soundFun_new();
      }
    }
  } else if (gameOpened) {
    MyVar::monVal = true;
    rt().setTimeout(2000, ref(), [this] {
      // A connection found again within the two seconds keeps the pop-up away.
      if (!MyVar::monVal) return;
      stopAllSound();
      if (Clip* p = findChild("popUp")) {
        p->setVisible(true);
        raiseToTop(p);
      }
    });
  }
}

}  // namespace fh
