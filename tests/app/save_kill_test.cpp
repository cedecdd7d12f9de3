// Killing the game (SIGKILL: no handler runs) at any moment while it saves
// leaves either the previous save or the new one, complete, never a torn
// file. The headless game saves at every deactivation; a script makes it
// save over and over while the test kills it at random moments.
// FH_KILL_CYCLES sets how many kills (default 12; the long run is 10000).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(SaveKill, AKillWhileSavingNeverLeavesATornSave) {
  const int cycles = std::getenv("FH_KILL_CYCLES") ? std::atoi(std::getenv("FH_KILL_CYCLES")) : 12;
  const fs::path dir = fs::temp_directory_path() / ("fh-save-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "saves.fhs";
  {
    std::ofstream s(script);
    s << "wait 6300\ntap root/play_btn\ntap root/next_btn\n";
    for (int i = 0; i < 4000; ++i) s << "app deactivate\napp activate\nwait 40\n";
  }
  const fs::path saves = dir / "data";
  std::mt19937 rng(12345);
  int complete = 0;
  for (int c = 0; c < cycles; ++c) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      const std::string d = saves.string(), f = script.string();
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::execl(FH_GAME_BINARY, FH_GAME_BINARY, "--headless", "--data-dir", d.c_str(), "--script", f.c_str(),
              (char*)nullptr);
      ::_exit(127);
    }
    // The first run is let reach its first save (a slow machine or a
    // sanitizer build takes a while to start); then kills come at random.
    const fs::path file = saves / "fernhollow.json";
    for (int i = 0; c == 0 && i < 600 && !fs::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(20000, 400000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!fs::exists(file)) continue;  // killed before its first save: nothing to tear
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto record = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(record.is_object()) << "cycle " << c << ": a torn save:\n" << text.str().substr(0, 300);
    // New Game clears the save to {}; every other save is a whole record.
    ASSERT_TRUE(record.empty() || record.contains("lastFrame")) << "cycle " << c << ": " << text.str().substr(0, 300);
    ++complete;
  }
  EXPECT_GT(complete, 0) << "no kill came after a save: the test proved nothing";
  std::printf("%d kills, %d found a complete save\n", cycles, complete);
  fs::remove_all(dir);
}

}  // namespace
