// Entering the rooms and close-ups of the house in a 1280 x 768 window on
// SDL's software renderer, as a player does: the pictures one tap away are
// rasterised ahead on the workers while the player looks (a pause between
// taps), and each entry's first frame is timed (the goal: none over 33 ms).
// Also reports how many textures the cache holds at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include <time.h>

#include "app/art_cache.h"
#include "app/art_nearby.h"
#include "app/font_set.h"
#include "app/game_boot.h"
#include "app/renderer.h"
#include "app/script_driver.h"
#include "app/sdl_picture_loader.h"
#include "scenes/scene_controller.h"
#include "shell/my_var.h"

namespace fh {
namespace {

constexpr int kW = 1280, kH = 768;
using Clock = std::chrono::steady_clock;

// A 1280 x 768 window's worth of SDL's software renderer over a surface, with
// the art cache (wanting what lies near the game's root) and the renderer.
struct SoftwareScreen {
  explicit SoftwareScreen(Clip& root)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888)),
        sr(SDL_CreateSoftwareRenderer(surface)),
        art(std::make_unique<ArtCache>(sr, ArtCache::defaultWorkerCount())),
        renderer(std::make_unique<Renderer>(sr, *art, fonts)) {
    art->setWanted(artNearby(root));
    art->setOutputSize(kW, kH);
  }
  ~SoftwareScreen() {
    renderer.reset();
    art.reset();
    SDL_DestroyRenderer(sr);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* sr;
  FontSet fonts;
  std::unique_ptr<ArtCache> art;
  std::unique_ptr<Renderer> renderer;
};

void BM_HouseEntries(benchmark::State& state) {
  installSdlPictureLoader();
  double worst = 0, total = 0;
  int entries = 0;
  size_t textures = 0;
  for (auto _ : state) {
    MyVar::reset_fun();
    HeadlessGame game("");
    game.start();
    std::ostringstream err;
    runScript(game.rt, "wait 6300\ntap root/play_btn\ntap root/next_btn\n", "bench", game.hooks(), err);
    {
      Clip& root = *game.rt.stage().root();
      SoftwareScreen screen(root);
      ArtCache& art = *screen.art;
      Renderer& renderer = *screen.renderer;
      // The player looks a while at each place before the next tap.
      auto look = [&] {
        for (int f = 0; f < 45; ++f) {
          game.rt.step();
          renderer.draw(root, kW, kH);
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      };
      look();
      for (const SceneRow& s : sceneRows()) {
        for (int k = 0; k <= int(s.spots.size()); ++k) {
          MyVar::TopCount = 0;
          root.gotoAndStop(std::string(s.label) == "f4" ? "f5" : "f4");
          MyVar::TopCount = k;
          root.gotoAndStop(s.label);
          art.setWanted(artNearby(root));
          const auto t0 = Clock::now();
          game.rt.step();
          renderer.draw(root, kW, kH);
          SDL_RenderFlush(screen.sr);
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
          worst = std::max(worst, ms);
          total += ms;
          ++entries;
          look();
        }
      }
      textures = art.stats().textures;
    }
  }
  state.counters["worst_entry_ms"] = worst;
  state.counters["mean_entry_ms"] = total / std::max(1, entries);
  state.counters["entries"] = entries;
  state.counters["textures_at_end"] = double(textures);
}
BENCHMARK(BM_HouseEntries)->Unit(benchmark::kMillisecond)->Iterations(1);

// One frame of a screen stepped and drawn in full on the software renderer,
// its pictures all ready: the title (the snow falls, so the window draws
// every step) and the first room. Timed on this thread's CPU clock, which
// the other threads of the machine do not disturb.
void BM_ScreenFrame(benchmark::State& state) {
  installSdlPictureLoader();
  MyVar::reset_fun();
  HeadlessGame game("");
  game.start();
  std::ostringstream err;
  runScript(game.rt, state.range(0) == 0 ? "wait 6300\n" : "wait 6300\ntap root/play_btn\ntap root/next_btn\n",
            "bench", game.hooks(), err);
  Clip& root = *game.rt.stage().root();
  SoftwareScreen screen(root);
  screen.art->finishAll();
  for (int f = 0; f < 30; ++f) {  // text and sprite textures made
    game.rt.step();
    screen.renderer->draw(root, kW, kH);
  }
  SDL_RenderFlush(screen.sr);
  for (auto _ : state) {
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    game.rt.step();
    screen.renderer->draw(root, kW, kH);
    SDL_RenderFlush(screen.sr);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    state.SetIterationTime(double(b.tv_sec - a.tv_sec) + 1e-9 * double(b.tv_nsec - a.tv_nsec));
  }
}
BENCHMARK(BM_ScreenFrame)->ArgName("room")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fh
