// The game and the machine around it: focus and background, the hardware
// keys and the exit dialog, and the connectivity check.
#include "shell/lifecycle.h"

#include "shell/ads.h"
#include "shell/hint_card.h"
#include "shell/my_var.h"

namespace fh {

void Lifecycle::activate() { rt().app().setKeepAwake(true); }

void Lifecycle::resume() {
  Ads& r = root_;
  r.adStatus = false;
  r.isBackground = false;
  r.timedeactive = false;
  r.soundFun_new();
  if (r.currentFrame() == 1) {
    if (Clip& l = r.need("mainloadmc"); l.currentFrame() > 1) l.play();
  }
  r.requestFullScreenAd();
}

void Lifecycle::deactivate() {
  Ads& r = root_;
  r.stopAllSound();
  if (r.gametimeStart) r.timedeactive = true;
  if (r.once) r.saveFun();
  if (r.currentFrame() == 1) {
    if (Clip& l = r.need("mainloadmc"); l.currentFrame() > 1) l.stop();
    if (r.adStatus) r.disposeFullScreenAd();
  }
}

void Lifecycle::key(HardwareKey k) {
  if (root_.currentFrame() == 1) {
    rt().app().exitApp();  // on the loader any key leaves at once
    return;
  }
  if (k == HardwareKey::Hint) {
    openHintCard();
    return;
  }
  if (k == HardwareKey::Back || k == HardwareKey::Menu || k == HardwareKey::Search) askToExit();
}

void Lifecycle::askToExit() {
  Ads& r = root_;
  r.ExitAdShow = true;
  if (r.isBackground) {
    // The dialog is already up: no second ad, no second dialog.
    r.disposeFullScreenAd();
    return;
  }
  r.showFullScreenAd();
  // The dialog follows whether or not an ad could be shown.
  rt().setTimeout(800, r.ref(), [this] {
    root_.ExitAdShow = false;
    root_.need("Exitbgshow").gotoAndStop(2);
  });
}

void Lifecycle::openExitDialog() {
  Ads& r = root_;
  r.ExitAdShow = false;
  if (r.once) r.saveFun();
  r.isBackground = true;
  r.stopAllSound();
  rt().ads().setBannerVisible(false);  // nothing but the question while it is asked
  Clip& d = r.need("ext_level");
  d.setPos(0, 0);
  r.raiseToTop(&d);
  r.bindClick("ext_level/exYes", "ETween2", &Ads::ETween2);
  r.bindClick("ext_level/exNo", "ETween3", &Ads::ETween3);
  r.disposeFullScreenAd();
}

void Lifecycle::exitYes() {
  Ads& r = root_;
  r.isBackground = false;
  r.need("ext_level").setPos(0, -800);
  if (r.once) r.saveFun();
  rt().app().exitApp();
}

void Lifecycle::exitNo() {
  Ads& r = root_;
  r.requestFullScreenAd();
  r.isBackground = false;
  rt().ads().setBannerVisible(true);
  r.need("ext_level").setPos(0, -800);
  r.soundFun_new();
}

void Lifecycle::checkConnection() {
  Ads& r = root_;
  const auto interfaces = rt().app().networkInterfaces();
  for (auto& i : interfaces) {
    if (i.active) {
      r.hasWifi = true;
      break;
    }
    r.hasWifi = false;
    r.hasMobile = false;
  }
  const bool connected = r.hasWifi || r.hasMobile;
  const bool gameOpened = r.once || MyVar::monopen;
  if (connected) {
    r.need("popUp").setVisible(false);
    if (gameOpened && MyVar::monVal) {
      MyVar::monVal = false;
      if (r.gametimeStart) {
        r.disposeBanner();
        r.setupBanner();
        r.requestBanner();
        r.soundFun_new();
      }
    }
  } else if (gameOpened) {
    MyVar::monVal = true;
    rt().setTimeout(2000, r.ref(), [this] {
      // A connection found again within the two seconds keeps the pop-up away.
      if (!MyVar::monVal) return;
      root_.stopAllSound();
      Clip& p = root_.need("popUp");
      p.setVisible(true);
      root_.raiseToTop(&p);
    });
  }
}

}  // namespace fh
