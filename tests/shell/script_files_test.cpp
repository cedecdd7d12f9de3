// Every script under tests/scripts plays the real game headless and must pass,
// with every link set up as a publisher would (publisher-settings.json), so
// that the scripts reach the walkthrough prompt and the links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_boot.h"
#include "shell/my_var.h"
#include "shell/settings.h"

namespace fh {
namespace {

// Sorted because directory_iterator gives no fixed order, and the tests should be listed alike on
// each run.
std::vector<std::string> scripts() {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(FH_TEST_SCRIPT_DIR))
    if (e.path().extension() == ".fhs") out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class ScriptFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptFile, Passes) {
  MyVar::reset_fun();
  HeadlessGame game("");
  const Settings shipped = settings();
  ASSERT_TRUE(loadSettingsFile(std::string(FH_TEST_SCRIPT_DIR) + "/publisher-settings.json"));
  game.start();
  std::ostringstream err;
  const std::string path = std::string(FH_TEST_SCRIPT_DIR) + "/" + GetParam();
  EXPECT_EQ(runScriptFile(game.rt, path, game.hooks(), err), 0) << err.str();
  settings() = shipped;
}

INSTANTIATE_TEST_SUITE_P(Game, ScriptFile, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           // Drops the four characters of ".fhs", which scripts() guarantees are
                           // there.
                           std::string n = p.param.substr(0, p.param.size() - 4);
                           // gtest allows only letters, digits and underscores here, so "a-b.fhs"
                           // becomes "a_b". Names must stay unique, so "a-b.fhs" and "a_b.fhs"
                           // cannot coexist.
                           for (auto& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace fh
