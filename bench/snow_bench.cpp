// Cost of the snow layer: one tick, flattening it for drawing, building it,
// and changing the background picture.
#include <benchmark/benchmark.h>

#include "effects/snow_effect.h"
#include "engine/draw_list.h"
#include "engine/runtime.h"

namespace fh {
namespace {

// The flakes wanted for `total` flakes in all: per layer 1 + wanted / 32.
int wantedFor(int64_t total) { return int(total / SnowEffect::kLayers - 1) * SnowEffect::kLayers; }

struct SnowScene {
  Runtime rt;
  SnowEffect* snow;
  explicit SnowScene(int64_t total) {
    Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
    snow = root->add(std::make_unique<SnowEffect>());
    snow->setNumOfFlakes(wantedFor(total));
    snow->setComponentInspectorSetting(false);
  }
};

void BM_SnowTick(benchmark::State& state) {
  SnowScene s(state.range(0));
  if (s.snow->flakesPerLayer() * SnowEffect::kLayers != size_t(state.range(0)))
    state.SkipWithError("wrong flake count");
  s.snow->setWind(0.5);  // keeps the easing busy for part of the run, as in play
  for (auto _ : state) {
    s.snow->tick();  // odd and even ticks alternate: the figure is their mean
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SnowTick)->Arg(1024)->Arg(32768)->Arg(131072);

void BM_SnowDrawList(benchmark::State& state) {
  SnowScene s(state.range(0));
  std::vector<DrawItem> items;
  for (auto _ : state) {
    buildDrawList(*s.rt.stage().root(), items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = double(items.size());
}
BENCHMARK(BM_SnowDrawList)->Arg(1024)->Arg(32768)->Arg(131072);

void BM_SnowBuild(benchmark::State& state) {
  for (auto _ : state) {
    SnowScene s(state.range(0));
    benchmark::DoNotOptimize(s.snow->layer(31));
    state.PauseTiming();  // tearing down is not part of the build
    s.rt.stage().clearRoot();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SnowBuild)->Arg(1024)->Arg(32768)->Arg(131072)->Unit(benchmark::kMillisecond);

// An opaque full-HD picture, as a photo would be: snapshot of the outgoing one, then the new one fitted.
struct MemoryPictures : PictureLoader {
  std::shared_ptr<PixelBuffer> pic = [] {
    auto p = std::make_shared<PixelBuffer>(1920, 1080);
    for (size_t i = 0; i < p->rgba.size(); ++i) p->rgba[i] = i % 4 == 3 ? 255 : uint8_t(i * 7);
    return p;
  }();
  std::shared_ptr<PixelBuffer> load(const std::string&, std::string*) override { return pic; }
};

void BM_SnowBackgroundChange(benchmark::State& state) {
  SnowScene s(1024);
  s.snow->setPictureLoader(std::make_shared<MemoryPictures>());
  s.snow->load({SnowBackground{"a.png", "10", std::nullopt, std::nullopt}});
  s.rt.advance(0);
  for (auto _ : state) {
    s.snow->backgroundLoader()->setAlpha(1);  // as after its fade
    s.snow->load();
    s.rt.advance(0);  // the picture arrives
  }
}
BENCHMARK(BM_SnowBackgroundChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fh
