// Screenshots of one arrival, for looking at by eye: set FH_SHOTS=DIR to
// write five frames through the 1.6 s (skipped otherwise).
#include <gtest/gtest.h>

#include <cstdlib>

#include "../shell/game_fixture.h"
#include "app/headless_render.h"

namespace fh::testing {
namespace {

using ArrivalScreens = GameTest;

// No pixels are compared here: the test fails only when a frame cannot be rendered, so a changed
// look has to be spotted by eye.
TEST_F(ArrivalScreens, FiveFramesOfOneArrival) {
  const char* dir = std::getenv("FH_SHOTS");
  if (!dir) GTEST_SKIP() << "set FH_SHOTS=DIR to write the screenshots";
  ok(kToMain);
  // Three earlier items fill the bar first; 1700 ms outlasts each 1.6 s arrival, so none is still
  // running in the shots.
  for (int id : {2, 6, 9}) {
    game.rt.stage().pointerMove({520, 300});
    root().subtakeInv(id);
    game.rt.advance(1700);
  }
  // The pointer moves first because an arrival starts from the pressed point.
  game.rt.stage().pointerMove({560, 330});
  root().subtakeInv(12);
  const double at[5] = {150, 300, 150, 250, 350};  // 0.15, 0.45, 0.6, 0.85, 1.2 s
  for (int i = 0; i < 5; ++i) {
    game.rt.advance(at[i]);
    std::string err;
    const std::string path = std::string(dir) + "/arrival_" + std::to_string(i + 1) + ".png";
    ASSERT_TRUE(renderToPng(*game.rt.stage().root(), 800, 480, path, &err)) << err;
  }
}

}  // namespace
}  // namespace fh::testing

namespace fh::testing {
namespace {

TEST_F(ArrivalScreens, TheFinalScreen) {
  const char* dir = std::getenv("FH_SHOTS");
  if (!dir) GTEST_SKIP() << "set FH_SHOTS=DIR to write the screenshots";
  ok(kToMain);
  ok("wait 61000\n");
  // The script jumps to the label, so the shot does not depend on playing the game through.
  root().gotoAndStop("finalpages");
  game.rt.advance(2000);
  std::string err;
  ASSERT_TRUE(renderToPng(*game.rt.stage().root(), 800, 480, std::string(dir) + "/final.png", &err))
      << err;
}

}  // namespace
}  // namespace fh::testing
