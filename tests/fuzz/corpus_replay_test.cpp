// Every input of each fuzz corpus (fuzz/corpus/<target>/) through the same
// entry function the fuzzer calls, so an input that once crashed a parser,
// or the game behind it, keeps being tried by every build. An entry that
// sees a fault aborts, which fails the test; the sanitizer builds also catch
// bad memory use and undefined behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

struct Corpus {
  const char* name;
  int (*entry)(const uint8_t*, size_t);
};

class CorpusReplay : public ::testing::TestWithParam<Corpus> {};

TEST_P(CorpusReplay, EveryInputRunsToItsEnd) {
  const fs::path dir = fs::path(FH_FUZZ_CORPUS_DIR) / GetParam().name;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no corpus in " << dir;
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    ASSERT_TRUE(in) << f;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(f.filename().string());
    ::testing::internal::CaptureStderr();  // the game's one-line complaints about bad input
    const int rc = GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay,
                         ::testing::Values(Corpus{"store", fuzz::storeFuzzOne},
                                           Corpus{"script", fuzz::scriptFuzzOne},
                                           Corpus{"xml", fuzz::xmlFuzzOne}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fh
