// The real game, headless: the cost of one frame of a busy play screen and
// how much faster than real time the virtual clock plays.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game_boot.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {
namespace {

// A game in "main" with a full bar (22 items) and the clock running.
struct BusyGame {
  HeadlessGame game{""};
  BusyGame() {
    MyVar::reset_fun();
    game.start();
    game.rt.advance(6300);
    Ads& root = *Ads::instance();
    root.playNow1();
    root.nxtpage();
    const int ids[] = {1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26};
    for (int id : ids) {
      game.rt.stage().pointerMove({500, 300});
      root.subtakeInv(id);
      game.rt.advance(1700);
    }
  }
};

void BM_PlayScreenTick(benchmark::State& state) {
  BusyGame b;
  for (auto _ : state) b.game.rt.step();
  state.SetLabel("one 30 fps frame of a scene with 22 items in the bar");
}
BENCHMARK(BM_PlayScreenTick);

void BM_ArrivalFrames(benchmark::State& state) {
  BusyGame b;
  Ads& root = *Ads::instance();
  root.coomonremo();
  for (auto _ : state) {
    // An item flies in and is used again: 1.7 s of game time, all tweens live.
    root.array.erase(root.array.begin());
    root.subtakeInv(33);
    b.game.rt.advance(1700);
  }
}
BENCHMARK(BM_ArrivalFrames)->Unit(benchmark::kMicrosecond);

// One room change with everything it sets going: the arrow, the new scene
// built and entered, its first frame stepped (snow included where it falls).
void BM_RoomChange(benchmark::State& state) {
  BusyGame b;
  Ads& root = *Ads::instance();
  bool right = true;
  for (auto _ : state) {
    if (right)
      root.Right_btnFun();
    else
      root.Left_btnFun();
    right = !right;
    b.game.rt.step();
  }
  state.SetLabel("an arrow tapped and the next frame stepped");
}
BENCHMARK(BM_RoomChange)->Unit(benchmark::kMicrosecond);

// Ten minutes of play (walking the rooms, opening the menu) on the virtual clock.
void BM_HeadlessSpeedVsRealTime(benchmark::State& state) {
  double ratio = 0;
  for (auto _ : state) {
    BusyGame b;
    Ads& root = *Ads::instance();
    const auto t0 = std::chrono::steady_clock::now();
    const double gameMs = 600000;
    for (double t = 0; t < gameMs; t += 2000) {
      root.Right_btnFun();
      b.game.rt.advance(1000);
      root.Left_btnFun();
      b.game.rt.advance(1000);
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ratio = gameMs / wall;
  }
  state.counters["times_real_time"] = ratio;
}
BENCHMARK(BM_HeadlessSpeedVsRealTime)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fh
