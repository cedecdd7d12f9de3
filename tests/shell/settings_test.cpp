// The addresses and ad ids come from the settings file; a missing or broken
// file keeps the built-in values and says so in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_boot.h"
#include "shell/settings.h"

namespace fh {
namespace {

TEST(SettingsFile, ReadAtStartAndKeptWhenBroken) {
  // settings() hands out shared state that the loads below change, so a copy is kept to put back
  // at the end for other tests.
  const Settings saved = settings();
  const auto path = std::filesystem::temp_directory_path() / "fh-settings-test.json";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the load
  // reads it.
  std::ofstream(path) << R"({"homePageAddress": "https://example.org/home", "bta": "unit-7"})";
  EXPECT_TRUE(loadSettingsFile(path.string()));
  EXPECT_EQ(settings().homePageAddress, "https://example.org/home");
  EXPECT_EQ(settings().bta, "unit-7");
  EXPECT_EQ(settings().ita, saved.ita) << "a key left out keeps its value";

  // Leaves out bta, yet the loop below still expects "unit-7": a load changes only the keys it
  // finds.
  std::ofstream(path) << R"({"artBudgetMB": 200})";
  EXPECT_TRUE(loadSettingsFile(path.string()));
  EXPECT_EQ(settings().artBudgetMB, 200);

  // In order: cut-off JSON, a root that is no object, a wrong type, an unknown key, a quoted
  // number, a fraction, then budgets too small and too large.
  const char* broken[] = {"{",
                          "[]",
                          R"({"bta": 7})",
                          R"({"bat": "x"})",
                          R"({"artBudgetMB": "200"})",
                          R"({"artBudgetMB": 2.5})",
                          R"({"artBudgetMB": 8})",
                          R"({"artBudgetMB": 1e12})"};
  for (const char* text : broken) {
    std::ofstream(path) << text;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadSettingsFile(path.string())) << text;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(settings().bta, "unit-7") << "nothing of a broken file is taken";
  }
  // With the file gone, the same call now tests the missing-file case.
  std::filesystem::remove(path);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(loadSettingsFile(path.string()));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("built-in"), std::string::npos);
  settings() = saved;
}

}  // namespace
}  // namespace fh
