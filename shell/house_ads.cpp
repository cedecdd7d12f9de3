/*
 * Plays the part of an ad network with clips built on the spot. A request only starts a timer;
 * when it fires, the load succeeds or fails and the outcome goes out through tell(). A loaded
 * banner is put on the stage at once, while a loaded full-screen ad is just marked ready until
 * showFullScreen builds it. Both hang from the stage root and are held by ClipRef, so each later
 * step first checks that the clip is still there.
 */
#include "shell/house_ads.h"

#include "engine/runtime.h"
#include "engine/text_field.h"
#include "shell/settings.h"
#include "shell/ui.h"

namespace fh {

namespace {

std::unique_ptr<Clip> picture(const char* art, double x, double y) {
  auto c = std::make_unique<Clip>();
  c->setArt(art);
  c->setPos(x, y);
  return c;
}

std::unique_ptr<TextField> words(const char* text, double x, double y, double w, double h, TextStyle st) {
  auto t = std::make_unique<TextField>(w, h, st);
  t->setText(text);
  t->setPos(x, y);
  return t;
}

Clip* stageTop() { return Runtime::current().stage().root(); }

}  // namespace

bool HouseAds::fails() {
  // Only a title whose store page is set up is advertised: with none, no ad.
  if (!linkShown(settings().otherGameAddress)) return true;
  // With failOneIn_ at 5, a draw below 0.2 fails, about one in five; 0 skips the draw, so no load
  // fails by chance.
  return failOneIn_ > 0 && Runtime::current().random().uniform() * failOneIn_ < 1.0;
}

void HouseAds::openTitle() { Runtime::current().app().openUrl(settings().otherGameAddress); }

void HouseAds::answer(AdKind kind, AdEvent e) { tell(e, kind); }

void HouseAds::requestBanner() {
  Runtime::current().setTimeout(kLoadMs, {}, [this] {
    if (fails()) {
      answer(AdKind::Banner, AdEvent::Failed);
      return;
    }
    Clip* top = stageTop();
    if (!top) return;
    // Later requests reuse the banner until disposeBanner clears the reference.
    if (!banner_) {
      auto b = std::make_unique<Clip>();
      b->setName("house_banner");
      b->setMouseEnabled(false);
      b->setMouseChildren(false);
      // The children are laid out in the picture's own 320 x 50 units; the scale brings the whole
      // to about 218 x 34.
      b->setScale(kBannerScale);
      b->addChild(picture("ad_banner", 0, 0));
      b->addChild(words("Saltmere Lighthouse", 82, 5, 168, 22,
                        TextStyle{Font::Serif, 16, ui::kAmber, Align::Left, true}));
      b->addChild(words("a new mystery in the snow", 82, 26, 168, 20,
                        TextStyle{Font::Sans, 13, ui::kSnow, Align::Left}));
      banner_ = top->addChild(std::move(b))->ref();
    }
    if (Clip* b = banner_.get()) {
      top->raiseToTop(b);
      // bannerShown_ keeps a choice made while no banner existed.
      b->setVisible(bannerShown_);
    }
    answer(AdKind::Banner, AdEvent::Loaded);
  });
}

void HouseAds::disposeBanner() {
  if (Clip* b = banner_.get()) b->removeFromParent();
  banner_ = {};
}

void HouseAds::placeBanner(double x, double y) {
  if (Clip* b = banner_.get()) b->setPos(x, y);
}

void HouseAds::setBannerVisible(bool shown) {
  bannerShown_ = shown;
  if (Clip* b = banner_.get()) b->setVisible(shown);
}

void HouseAds::requestFullScreen(const std::string&) {
  Runtime::current().setTimeout(kLoadMs, {}, [this] {
    // Set before the answer, so a listener may show the ad from within Loaded.
    fullReady_ = !fails();
    answer(AdKind::FullScreen, fullReady_ ? AdEvent::Loaded : AdEvent::Failed);
  });
}

bool HouseAds::showFullScreen() {
  Clip* top = stageTop();
  if (!fullReady_ || !top) return false;
  // One load pays for one showing; the next needs a new request.
  fullReady_ = false;
  auto ad = std::make_unique<Clip>();
  ad->setName("house_ad");
  Clip* poster = ad->addChild(picture("ad_full", 0, 0));
  poster->setButtonMode(true);
  poster->on(EventType::Click, "store", [this](const PointerEvent&) { openTitle(); });
  ad->addChild(words("The Lighthouse at Saltmere", 130, 336, 540, 44,
                     TextStyle{Font::Serif, 34, ui::kAmber, Align::Center, true}));
  ad->addChild(words("Another night, another locked door. Coming soon.", 130, 382, 540, 28,
                     TextStyle{Font::Sans, 18, ui::kSnow, Align::Center}));
  Clip* close = ad->addChild(picture("ad_close", 745, 45));
  close->setButtonMode(true);
  close->on(EventType::Click, "close", [this](const PointerEvent&) {
    // The ad leaves the stage before Closed is told, so listeners find it gone.
    disposeFullScreen();
    answer(AdKind::FullScreen, AdEvent::Closed);
  });
  full_ = top->addChild(std::move(ad))->ref();
  return true;
}

void HouseAds::disposeFullScreen() {
  // Also drops an ad that was loaded but not shown.
  fullReady_ = false;
  if (Clip* f = full_.get()) f->removeFromParent();
  full_ = {};
}

void FailingAds::later(AdKind kind) {
  Runtime::current().setTimeout(kFailMs, {}, [this, kind] { tell(AdEvent::Failed, kind); });
}

}  // namespace fh
