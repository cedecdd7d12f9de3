// Every input of each fuzz corpus (fuzz/corpus/<target>/) through the same
// entry function the fuzzer calls, one test per input, so an input that once
// crashed a parser, or the game behind it, keeps being tried by every build.
// An entry that sees a fault aborts, which fails the test; the sanitizer
// builds also catch bad memory use and undefined behaviour.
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

struct Target {
  const char* name;
  int (*entry)(const uint8_t*, size_t);
};
constexpr Target kTargets[] = {
    {"store", fuzz::storeFuzzOne},
    {"script", fuzz::scriptFuzzOne},
    {"xml", fuzz::xmlFuzzOne},
};

struct Input {
  const Target* target;
  fs::path file;
};

std::vector<fs::path> corpusOf(const Target& t) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(FH_FUZZ_CORPUS_DIR) / t.name, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Input> allInputs() {
  std::vector<Input> all;
  for (const Target& t : kTargets)
    for (fs::path& f : corpusOf(t)) all.push_back({&t, std::move(f)});
  return all;
}

// A corpus that went missing would leave its target untested without a word.
TEST(FuzzCorpus, EveryTargetHasOne) {
  for (const Target& t : kTargets) EXPECT_FALSE(corpusOf(t).empty()) << t.name;
}

class CorpusReplay : public ::testing::TestWithParam<Input> {};

TEST_P(CorpusReplay, RunsToItsEnd) {
  std::ifstream in(GetParam().file, std::ios::binary);
  ASSERT_TRUE(in) << GetParam().file;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::testing::internal::CaptureStderr();  // the game's one-line complaints about bad input
  const int rc = GetParam().target->entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 0);
}

std::string testName(const ::testing::TestParamInfo<Input>& p) {
  std::string n = std::string(p.param.target->name) + "_" + p.param.file.filename().string();
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n + "_" + std::to_string(p.index);  // unique even if two names map alike
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(allInputs()), testName);

}  // namespace
}  // namespace fh
