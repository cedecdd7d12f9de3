// A script without --headless plays in the real window at real speed (to
// watch a walkthrough); its exit code is the script's. Runs the game binary
// under SDL's dummy video driver.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

int runInWindow(const std::string& script, double* seconds) {
  const auto dir = std::filesystem::temp_directory_path() / ("fh-window-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "play.fhs";
  std::ofstream(file) << script;
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(FH_GAME_BINARY) +
                          "' --data-dir '" + dir.string() + "' --script '" + file.string() + "' 2>/dev/null";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(cmd.c_str());
  *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove_all(dir);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowScript, PlaysInTheWindowAtRealSpeedAndReportsItsChecks) {
  double seconds = 0;
  EXPECT_EQ(runInWindow("wait 1500\nexpect label:root == -\n", &seconds), 0);
  EXPECT_GE(seconds, 1.4) << "the waits pass in real time";
  EXPECT_EQ(runInWindow("wait 100\nexpect label:root == main\n", &seconds), 1);
  EXPECT_EQ(runInWindow("wait 100\nbogus\n", &seconds), 2);
}

}  // namespace
