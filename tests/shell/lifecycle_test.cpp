// The hardware keys and the exit dialog, going to the background, and the
// connectivity check.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_fixture.h"

namespace fh::testing {
namespace {

using Lifecycle = GameTest;

TEST_F(Lifecycle, AnyKeyOnTheLoaderLeavesAtOnce) {
  ok("wait 2000\nkey other\n");
  EXPECT_TRUE(game.app->exited);
  EXPECT_EQ(store().size(), 0u);
}

TEST_F(Lifecycle, BackOnTheTitleOpensTheDialogAfterTheAdStepAndYesLeavesWithoutSaving) {
  ok("wait 6300\nkey back\nexpect root:ExitAdShow == true\n"
     "wait 790\nexpect y:root/ext_level == -800\n"
     "wait 10\nexpect y:root/ext_level == 0\nexpect root:isBackground == true\n"
     // A second Back while the dialog is up shows nothing more.
     "key back\nwait 1000\nexpect root:isBackground == true\n"
     "tap ExitDialog/exYes\n");
  EXPECT_TRUE(game.app->exited);
  EXPECT_EQ(store().size(), 0u);  // no game was set up: nothing to save
}

TEST_F(Lifecycle, BackDuringAGameSavesAndNoGoesBackToIt) {
  ok(kToMain);
  ok("wait 2000\nkey menu\nwait 800\nexpect y:root/ext_level == 0\n"
     // The clock runs on while the dialog is up.
     "wait 1000\nexpect root:timerunss == 3\n"
     "tap ExitDialog/exNo\nexpect y:root/ext_level == -800\nexpect root:isBackground == false\n");
  EXPECT_EQ(store().read("timerunss")->get<int>(), 2);  // saved when the dialog opened
  EXPECT_FALSE(game.app->exited);
}

TEST_F(Lifecycle, TheBackgroundStopsTheClockAndSaves) {
  ok(kToMain);
  ok("wait 2000\napp deactivate\nwait 5000\nexpect root:timerunss == 2\n"
     "app activate\nwait 1000\nexpect root:timerunss == 3\n");
  EXPECT_EQ(store().read("timerunss")->get<int>(), 2);
}

TEST_F(Lifecycle, LosingTheNetworkDuringAGameShowsThePopUpTwoSecondsLater) {
  ok(kToMain);
  ok("net off\nexpect flag:monVal == true\n"
     "wait 1990\nexpect visible:root/popUp == false\n"
     "wait 10\nexpect visible:root/popUp == true\nexpect root:timerunss == 0\n"
     "net on\nexpect visible:root/popUp == false\nexpect flag:monVal == false\n"
     "wait 1000\nexpect root:timerunss == 1\n");
}

TEST_F(Lifecycle, LosingTheNetworkBeforeAnyGameShowsNothing) {
  ok("wait 6300\nnet off\nwait 3000\nexpect visible:root/popUp == false\nexpect flag:monVal == false\n");
}

}  // namespace
}  // namespace fh::testing
