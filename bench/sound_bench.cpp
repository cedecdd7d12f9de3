// How long the sound library takes to synthesise: the music once at start-up
// (on a worker thread), each effect once, and all the effects together.
#include <benchmark/benchmark.h>

#include "shell/sound_library.h"

namespace {

void BM_SynthesizeSound(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    fh::Pcm p = fh::synthesize(name);
    benchmark::DoNotOptimize(p.samples.data());
  }
}

BENCHMARK_CAPTURE(BM_SynthesizeSound, music, fh::kMusicName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeSound, button, "button")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesizeSound, Button, "Button")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesizeSound, object, "object")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesizeSound, numtext, "numtext")->Unit(benchmark::kMicrosecond);

void BM_SynthesizeLibrary(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& n : fh::soundNames()) {
      fh::Pcm p = fh::synthesize(n);
      benchmark::DoNotOptimize(p.samples.data());
    }
}
BENCHMARK(BM_SynthesizeLibrary)->Unit(benchmark::kMillisecond);

// Everything but the music: what the effects add to the start-up synthesis.
void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& n : fh::soundNames()) {
      if (n == fh::kMusicName) continue;
      fh::Pcm p = fh::synthesize(n);
      benchmark::DoNotOptimize(p.samples.data());
    }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

}  // namespace
