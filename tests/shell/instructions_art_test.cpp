// The instructions' pictures show what their words say: the second one,
// beside "What you find flies into the bar on the left", draws the bar as a
// column down its left side (it once lay along the bottom).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_boot.h"
#include "app/headless_render.h"
#include "engine/clip.h"

namespace fh {
namespace {

TEST(InstructionsArt, TheBarInTheSecondPictureRunsDownItsLeftSide) {
  loadArtOnce();
  Clip sheet;
  sheet.setArt("instructions_panel");
  const std::string path =
      (std::filesystem::temp_directory_path() / ("fh_instructions_" + std::to_string(::getpid()) + ".png")).string();
  std::string err;
  ASSERT_TRUE(renderToPng(sheet, 800, 480, path, &err)) << err;
  SDL_Surface* raw = IMG_Load(path.c_str());
  std::filesystem::remove(path);
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  // Pixels of the bar's walnut (#5a3a22) in a rectangle of the stage.
  auto barPixels = [s](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
        const int r = int((p >> 16) & 255), g = int((p >> 8) & 255), b = int(p & 255);
        if (std::abs(r - 0x5a) < 20 && std::abs(g - 0x3a) < 20 && std::abs(b - 0x22) < 20) ++n;
      }
    return n;
  };
  // The picture's frame spans 160..232 x 259..329 on the sheet.
  EXPECT_GT(barPixels(162, 262, 182, 300), 200) << "a bar down the upper left of the picture";
  EXPECT_LT(barPixels(186, 310, 230, 328), 10) << "nothing of a bar along its bottom";
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace fh
