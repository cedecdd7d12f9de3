// Screenshots of the snow, for looking at by eye: set FH_SHOTS=DIR to write
// the title with snow falling, and a background cross-fade (skipped otherwise).
#include <gtest/gtest.h>

#include <cstdlib>

#include "../shell/game_fixture.h"
#include "app/headless_render.h"
#include "app/sdl_picture_loader.h"
#include "effects/snow_effect.h"

namespace fh::testing {
namespace {

using SnowScreens = GameTest;

void shot(Runtime& rt, const char* dir, const std::string& name) {
  std::string err;
  ASSERT_TRUE(renderToPng(*rt.stage().root(), 800, 480, std::string(dir) + "/" + name, &err)) << err;
}

TEST_F(SnowScreens, TheTitleWithSnowFalling) {
  const char* dir = std::getenv("FH_SHOTS");
  if (!dir) GTEST_SKIP() << "set FH_SHOTS=DIR to write the screenshots";
  ok("wait 6300\n");
  for (int i = 1; i <= 3; ++i) {
    game.rt.advance(400);
    shot(game.rt, dir, "snow_title_" + std::to_string(i) + ".png");
  }
}

TEST_F(SnowScreens, ABackgroundCrossFade) {
  const char* dir = std::getenv("FH_SHOTS");
  if (!dir) GTEST_SKIP() << "set FH_SHOTS=DIR to write the screenshots";
  installSdlPictureLoader();
  ok("wait 6300\n");
  auto* snow = root().add(std::make_unique<SnowEffect>());
  snow->setFlakeSamples({"SnowFlakeSoft", "SnowFlakeStar"});
  snow->setComponentInspectorSetting(false);
  const std::string art = assetDir() + "/art/";
  snow->load({SnowBackground{art + "loader_bg.svg", "4", "-1", std::nullopt},
              SnowBackground{art + "final_bg.svg", "4", "1", std::nullopt}});
  game.rt.advance(500);
  shot(game.rt, dir, "snow_fade_1.png");
  game.rt.advance(4000);  // the second picture starts fading in over the first
  for (int i = 2; i <= 4; ++i) {
    game.rt.advance(600);
    shot(game.rt, dir, "snow_fade_" + std::to_string(i) + ".png");
  }
}

}  // namespace
}  // namespace fh::testing
