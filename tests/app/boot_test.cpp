// The boot the window, headless runs and the browser share: the house cannot
// be built without its timelines, so a layouts folder that is missing, empty
// or holds a broken file ends the program naming it, on every backend alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/boot.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

struct Folder {
  const char* what;
  const char* file;  // a file to put in the folder, nullptr for none
  const char* text;
  const char* says;
};

TEST(BootDeathTest, TheHouseNeedsItsTimelines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Folder cases[] = {
      {"empty", nullptr, "", "no layout files"},
      {"broken", "house.json", "{ not json", "house.json"},
  };
  for (const Folder& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::path(::testing::TempDir()) / (std::string("fh_boot_") + c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.file) std::ofstream(dir / c.file) << c.text;
    EXPECT_EXIT(loadGameData(dir.string(), (dir / "settings.json").string()),
                ::testing::ExitedWithCode(2), c.says);
    fs::remove_all(dir);
  }
  EXPECT_EXIT(loadGameData("/nonexistent/fh_layouts", "/nonexistent/settings.json"),
              ::testing::ExitedWithCode(2), "fh_layouts");
}

}  // namespace
}  // namespace fh
