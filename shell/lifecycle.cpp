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
    if (Clip& l = need("mainloadmc"); l.currentFrame() > 1) l.play();
  }
  requestFullScreenAd();
}

void Ads::handleDeactivate() {
  stopAllSound();
  if (gametimeStart) timedeactive = true;
  if (once) saveFun();
  if (currentFrame() == 1) {
    if (Clip& l = need("mainloadmc"); l.currentFrame() > 1) l.stop();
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
    need("Exitbgshow").gotoAndStop(2);
  });
}

void Ads::ETween1() {
  ExitAdShow = false;
  if (once) saveFun();
  isBackground = true;
  stopAllSound();
  rt().ads().setBannerVisible(false);  // nothing but the question while it is asked
  Clip& d = need("ext_level");
  d.setPos(0, 0);
  raiseToTop(&d);
  bindClick("ext_level/exYes", "ETween2", &Ads::ETween2);
  bindClick("ext_level/exNo", "ETween3", &Ads::ETween3);
  disposeFullScreenAd();
}

void Ads::ETween2() {
  isBackground = false;
  need("ext_level").setPos(0, -800);
  if (once) saveFun();
  rt().app().exitApp();
}

void Ads::ETween3() {
  requestFullScreenAd();
  isBackground = false;
  rt().ads().setBannerVisible(true);
  need("ext_level").setPos(0, -800);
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
  if (connected) {
    need("popUp").setVisible(false);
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
      Clip& p = need("popUp");
      p.setVisible(true);
      raiseToTop(&p);
    });
  }
}

// Symbol6copy7_312: a marker the title and every scene carry; each time it
// is shown it runs the connectivity check.
class Symbol6copy7_312 : public Clip {
 public:
  Symbol6copy7_312() {
    setClassName("Symbol6copy7_312");
    setMouseEnabled(false);
    frame(1, [this] {
      stop();
      if (Ads* r = Ads::instance()) r->isConnectionOn();
    });
  }
};
FH_REGISTER_CLIP(Symbol6copy7_312);

}  // namespace fh
