#pragma once
// A whole game, headless, on the virtual clock, with its save in memory.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/game_boot.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh::testing {

class GameTest : public ::testing::Test {
 protected:
  GameTest() : game("") { MyVar::reset_fun(); }
  void SetUp() override { game.start(); }

  // Runs script text against the game; returns the driver's exit code.
  int play(const std::string& script) {
    std::ostringstream err;
    const int rc = runScript(game.rt, script, "inline", game.hooks(), err);
    lastError = err.str();
    return rc;
  }
  // Plays and expects every line to pass.
  void ok(const std::string& script) { EXPECT_EQ(play(script), 0) << lastError; }

  Ads& root() { return *Ads::instance(); }
  KeyValueStore& store() { return game.rt.store("fernhollow"); }
  std::vector<std::string> played() { return game.rt.takeSoundLog(); }

  // From the start of the program to the first scene of a new game.
  static constexpr const char* kToMain =
      "wait 6300\n"
      "tap root/play_btn\n"
      "tap root/next_btn\n";

  HeadlessGame game;
  std::string lastError;
};

}  // namespace fh::testing
