// A script without --headless plays in the real window at real speed (to
// watch a walkthrough); its exit code is the script's. Runs the game binary
// under SDL's dummy video driver.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

// Runs script in the window; *output gets what the game wrote to stderr.
int runInWindow(const std::string& script, double* seconds, std::string* output = nullptr) {
  const auto dir = std::filesystem::temp_directory_path() / ("fh-window-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "play.fhs";
  std::ofstream(file) << script;
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(FH_GAME_BINARY) +
                          "' --data-dir '" + dir.string() + "' --script '" + file.string() + "' 2>'" + (dir / "err.txt").string() + "'";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(cmd.c_str());
  *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (output) {
    std::ifstream in(dir / "err.txt");
    output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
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

// Closing the window during a game keeps it: SIGTERM and SIGINT (which SDL
// turns into the same quit as the close button) save before the program ends.
class WindowClose : public ::testing::TestWithParam<int> {};

// Many short waits: the game clock must move by exactly their sum, as it
// does headless (the loop's sleeps between steps once made every wait run
// long, so the clock and the score drifted ahead of the headless run).
TEST(WindowScript, WaitsPassExactlyTheirTimeOnTheGameClock) {
  std::string script = "wait 6300\ntap root/play_btn\ntap root/next_btn\n";
  for (int i = 0; i < 200; ++i) script += "wait 10\n";
  script += "expect root:timerunss == 2\n";  // the old loop counted 6
  double seconds = 0;
  std::string output;
  EXPECT_EQ(runInWindow(script, &seconds, &output), 0) << output;
}

TEST_P(WindowClose, ClosingTheWindowKeepsTheGame) {
  const int signal = GetParam();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("fh-window-close-" + std::to_string(::getpid()) + "-" + std::to_string(signal));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "play.fhs";
  const auto ready = dir / "ready.png";
  // The screenshot tells the test the hammer has been taken.
  std::ofstream(file) << "wait 6300\ntap root/play_btn\ntap root/next_btn\nwait 300\n"
                         "press Symbol266_113/hammer\nwait 3000\nscreenshot " << ready.string()
                      << "\nwait 600000\n";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string d = dir.string(), f = file.string();
    ::execl(FH_GAME_BINARY, FH_GAME_BINARY, "--data-dir", d.c_str(), "--script", f.c_str(), (char*)nullptr);
    ::_exit(127);
  }
  // The loader, New Game and the hammer take about ten seconds of real time
  // (more on a slow machine: the game's clock keeps real time only as far as it can).
  for (int i = 0; i < 1200 && !std::filesystem::exists(ready); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(std::filesystem::exists(ready));
  ::kill(pid, signal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal instead of closing";
  std::ifstream in(dir / "fernhollow.json");
  const auto save = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save.value("hammer_taken", false), true);
  EXPECT_EQ(save.value("lastFrame", 0), 4);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowClose, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::string(p.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

// A real X11 window on an X server with no graphics device (Xvfb, whose
// OpenGL is Mesa drawing in software): the game must not draw through that
// OpenGL, which costs several cores, but with SDL's software renderer, and
// its frames must reach the window.
TEST(WindowOnX11, WithoutAGraphicsDeviceTheSoftwareRendererDraws) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
  const auto dir = std::filesystem::temp_directory_path() / ("fh-x11-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "play.fhs") << "wait 7000\nexpect label:root == playpage\n";
  const std::string cmd =
      "xvfb-run -a -s '-screen 0 1280x768x24 +extension GLX' env -u SDL_VIDEODRIVER -u "
      "SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy FH_LOOP_REPORT='" + (dir / "report.txt").string() +
      "' '" + std::string(FH_GAME_BINARY) + "' --mute --data-dir '" + dir.string() +
      "' --script '" + (dir / "play.fhs").string() + "' 2>'" + (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  std::ifstream err(dir / "err.txt");
  const std::string output((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  std::ifstream report(dir / "report.txt");
  std::string line, renderer;
  long presents = 0;
  while (std::getline(report, line)) {
    if (line.rfind("renderer ", 0) == 0) renderer = line;
    long n = 0;
    const auto at = line.find(" presents ");
    if (line.rfind("sec ", 0) == 0 && at != std::string::npos &&
        std::sscanf(line.c_str() + at, " presents %ld", &n) == 1)
      presents += n;
  }
  EXPECT_EQ(renderer.rfind("renderer software", 0), 0u) << renderer;
  EXPECT_GT(presents, 30) << "frames reached the window";
  std::filesystem::remove_all(dir);
}

}  // namespace

