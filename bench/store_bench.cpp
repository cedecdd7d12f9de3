// The save on disk: how long one save point costs (write, fsync, rename,
// directory fsync) and how long opening the store takes at program start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/file_store.h"
#include "engine/store.h"

namespace {

namespace fs = std::filesystem;

// A record the size of the game's: about 150 flags, counters and lists.
void fillLikeAGame(fh::KeyValueStore& s) {
  s.write("clueArr", nlohmann::json::array({""}));
  s.write("lastFrame", 7);
  s.write("timeCnt", 312.0);
  s.write("min", "04");
  s.write("sec", "51");
  s.write("array", nlohmann::json::array({3, 17, 22, 9, 1, 30}));
  for (int i = 0; i < 140; ++i) s.write("flag_" + std::to_string(i) + "_taken", i % 3 == 0);
}

struct TempDir {
  std::string path;
  TempDir() {
    std::string templ = (fs::temp_directory_path() / "fh-bench-XXXXXX").string();
    if (::mkdtemp(templ.data())) path = templ;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void BM_SavePoint(benchmark::State& state) {
  TempDir dir;
  fh::KeyValueStore store("fernhollow", std::make_shared<fh::FileStoreDevice>(dir.path));
  fillLikeAGame(store);
  for (auto _ : state) {
    if (!store.flush()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SavePoint)->Unit(benchmark::kMillisecond);

void BM_OpenStore(benchmark::State& state) {
  TempDir dir;
  auto device = std::make_shared<fh::FileStoreDevice>(dir.path);
  {
    fh::KeyValueStore store("fernhollow", device);
    fillLikeAGame(store);
    store.flush();
  }
  for (auto _ : state) {
    fh::KeyValueStore store("fernhollow", device);
    benchmark::DoNotOptimize(store.size());
  }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace
