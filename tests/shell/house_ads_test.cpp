// Both ad services of the desktop driven through every event: the house ads
// load, show, close and (when told to) fail, and the game's answers follow
// (the banner placed at the bottom edge, hidden under the exit dialog, a
// closed or failed full-screen ad asked for again); with every request
// failing the game goes on exactly as without ads.
#include <gtest/gtest.h>

#include "shell/house_ads.h"
#include "shell/settings.h"
#include "tests/shell/game_fixture.h"

namespace fh::testing {
namespace {

// Counts what the game asks of a service, passing it on.
template <class Base>
struct Counted : Base {
  using Base::Base;
  int bannerRequests = 0, fullRequests = 0, bannerDisposals = 0;
  void requestBanner() override { ++bannerRequests, Base::requestBanner(); }
  void disposeBanner() override { ++bannerDisposals, Base::disposeBanner(); }
  void requestFullScreen(const std::string& u) override { ++fullRequests, Base::requestFullScreen(u); }
};

class AdsGame : public ::testing::Test {
 protected:
  // The other title is set up, so the house ads have something to show.
  AdsGame() { settings().otherGameAddress = "https://games.test/saltmere"; }
  ~AdsGame() override { settings().otherGameAddress = saved.otherGameAddress; }
  Settings saved = settings();
  template <class Service, class... Args>
  Service* start(Args... args) {
    MyVar::reset_fun();
    auto s = std::make_unique<Service>(args...);
    Service* raw = s.get();
    game.rt.setAds(std::move(s));
    game.start();
    return raw;
  }
  int play(const std::string& script) {
    std::ostringstream err;
    const int rc = runScript(game.rt, script, "inline", game.hooks(), err);
    lastError = err.str();
    return rc;
  }
  Ads& root() { return *Ads::instance(); }
  HeadlessGame game{""};
  std::string lastError;
};

TEST_F(AdsGame, HouseAdsLoadShowCloseAndTheBannerSitsOnTheBottomEdge) {
  auto* ads = start<Counted<HouseAds>>(0);
  // The loader's ad is ready by its frame 134 and shows.
  ASSERT_EQ(play("wait 5400\nexpect root:adStatus == true\nexpect exists:root/house_ad == true\n"), 0)
      << lastError;
  const int before = ads->fullRequests;
  // Its close button sends the closed event: the game asks for the next one.
  Clip* close = root().findChild("house_ad")->childAt(3);
  ASSERT_NE(close, nullptr);
  game.rt.queuePointer(PointerAction::Down, close->localToGlobal({0, 0}));
  game.rt.queuePointer(PointerAction::Up, close->localToGlobal({0, 0}));
  game.rt.deliverInput();
  Clip::collectGarbage();
  EXPECT_FALSE(root().findChild("house_ad"));
  EXPECT_FALSE(root().adStatus);
  EXPECT_EQ(ads->fullRequests, before + 1);
  // The title still follows 800 ms after the ad step.
  ASSERT_EQ(play("wait 800\nexpect label:root == playpage\n"), 0) << lastError;
  // A game: the banner arrives and stands on the bottom edge beside the bar.
  ASSERT_EQ(play("tap root/play_btn\ntap root/next_btn\nwait 700\n"
                 "expect visible:root/house_banner == true\n"
                 "expect x:root/house_banner == 96\nexpect y:root/house_banner == 446\n"),
            0) << lastError;
  // The exit dialog hides it; No brings it back; Home takes it away.
  ASSERT_EQ(play("key back\nwait 900\nexpect visible:root/house_banner == false\n"
                 "tap root/ext_level/exNo\nexpect visible:root/house_banner == true\n"),
            0) << lastError;
  EXPECT_GE(ads->bannerRequests, 1);
}

TEST_F(AdsGame, TheHouseAdShowsTheOtherTitleOnlyWhenItIsSetAndOpensIt) {
  start<HouseAds>(0);
  ASSERT_EQ(play("wait 5400\nexpect exists:root/house_ad == true\n"), 0) << lastError;
  game.app->opened.clear();
  ASSERT_EQ(play("tap root/house_ad\n"), 0) << lastError;
  ASSERT_EQ(game.app->opened.size(), 1u);
  EXPECT_EQ(game.app->opened[0], "https://games.test/saltmere");

  // With no title set up there is nothing to advertise: every request fails
  // and the game goes on as with no ads at all.
  settings().otherGameAddress.clear();
  ASSERT_EQ(play("wait 800\nexpect label:root == playpage\ntap root/play_btn\ntap root/next_btn\n"
                 "wait 3000\nexpect exists:root/house_banner == false\n"
                 "key back\nwait 800\nexpect exists:root/house_ad == false\n"
                 "expect y:root/ext_level == 0\n"),
            0) << lastError;
}

TEST_F(AdsGame, FailedHouseAdsAreAskedForAgain) {
  auto* ads = start<Counted<HouseAds>>(1);  // every request fails
  game.rt.advance(3000);
  // Each failure (600 ms after its request) asks again at once.
  EXPECT_GE(ads->fullRequests, 5);
  ASSERT_EQ(play("wait 3300\nexpect label:root == playpage\nexpect root:adStatus == false\n"
                 "tap root/play_btn\ntap root/next_btn\nwait 2000\n"),
            0) << lastError;
  EXPECT_GE(ads->bannerRequests, 3) << "a failed banner is set up and asked for again";
  EXPECT_GE(ads->bannerDisposals, 2);
  EXPECT_FALSE(root().findChild("house_banner"));
}

TEST_F(AdsGame, WithEveryRequestFailingTheGameGoesOnTheSame) {
  auto* ads = start<Counted<FailingAds>>();
  ASSERT_EQ(play("wait 6200\nexpect label:root == playpage\n"
                 "tap root/play_btn\ntap root/next_btn\nexpect label:root == main\n"
                 "key back\nwait 800\nexpect y:root/ext_level == 0\n"
                 "tap root/ext_level/exNo\nexpect y:root/ext_level == -800\n"),
            0) << lastError;
  EXPECT_GE(ads->fullRequests, 4);
  EXPECT_GE(ads->bannerRequests, 1);
}

}  // namespace
}  // namespace fh::testing
