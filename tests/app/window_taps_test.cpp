// Taps in a real X11 window (Xvfb), made by xdotool the way a mouse makes
// them, at the moments a player says taps get lost: the click that gives the
// window its focus, the first tap after a room change, after a close-up
// opens, after an item has flown into the bar, after an animation that locked
// input has ended, and a pointer that comes in from outside the window with
// its motion and its button in one go. The game plays a script that sets up
// each moment, tells the test with a screenshot file that the moment has come,
// and checks afterwards that the tap did what it should.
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

namespace {

namespace fs = std::filesystem;

// An X server of our own on a free display; gone with this object.
class OwnXServer {
 public:
  OwnXServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x768x24", "-nolisten",
               "tcp", (char*)nullptr);
      ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes the display number it took once it is ready for clients.
    char buf[32] = {};
    const ssize_t n = pid_ > 0 ? ::read(fds[0], buf, sizeof buf - 1) : 0;
    ::close(fds[0]);
    if (n > 0) display_ = ":" + std::string(buf, size_t(n - (buf[n - 1] == '\n')));
  }
  ~OwnXServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Waits for the game to write f; false once the game has ended (*status then holds how).
bool waitForFile(const fs::path& f, pid_t game, int* status, bool* ended) {
  for (int i = 0; i < 3000; ++i) {
    if (fs::exists(f)) return true;
    if (::waitpid(game, status, WNOHANG) == game) {
      *ended = true;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The moment k of a script: the game writes this file, then waits for the test's click.
fs::path momentFile(const fs::path& dir, int k) { return dir / ("moment" + std::to_string(k) + ".png"); }

// Plays `script` in a window of `size` on a fresh X server; at each moment the
// script signals, runs the shell command the caller makes for it (given the
// xdotool prefix and the window). "" when the game ended well, else what went wrong.
template <class Actions>
std::string playInWindow(const fs::path& dir, const std::string& size, const std::string& script,
                         int moments, Actions actionFor) {
  OwnXServer x;
  if (x.display().empty()) return "Xvfb did not start";
  std::ofstream(dir / "play.fhs") << script;

  const pid_t game = ::fork();
  if (game < 0) return "no fork";
  if (game == 0) {
    ::setenv("DISPLAY", x.display().c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_RENDER_DRIVER");
    ::unsetenv("SDL_MOUSE_FOCUS_CLICKTHROUGH");  // the game's own choice is under test
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string d = dir.string(), f = (dir / "play.fhs").string(), e = (dir / "err.txt").string();
    if (!std::freopen(e.c_str(), "w", stderr)) ::_exit(126);
    ::execl(FH_GAME_BINARY, FH_GAME_BINARY, "--mute", "--size", size.c_str(), "--data-dir", d.c_str(),
            "--script", f.c_str(), (char*)nullptr);
    ::_exit(127);
  }
  const std::string xdo = "DISPLAY=" + x.display() + " xdotool ";
  const std::string win = "$(" + xdo + "search --name Fernhollow | tail -1)";
  int status = 0;
  bool ended = false;
  std::string failure;
  for (int k = 0; k < moments; ++k) {
    if (!waitForFile(momentFile(dir, k + 1), game, &status, &ended)) break;  // the game's error says why
    const std::string action = actionFor(k, xdo, win, x.display());
    if (std::system(("{ " + action + "; } >/dev/null 2>&1").c_str()) != 0)
      failure += "xdotool failed at moment " + std::to_string(k + 1) + "\n";
  }
  if (!ended) ::waitpid(game, &status, 0);
  std::ifstream err(dir / "err.txt");
  const std::string output((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failure += output.empty() ? "the game failed\n" : output;
  return failure;
}

// A fresh folder for one run; gone with this object.
struct RunDir {
  explicit RunDir(const std::string& name)
      : path(fs::temp_directory_path() / ("fh-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~RunDir() { fs::remove_all(path); }
  fs::path path;
};

// A click is motion and button in one command, as a mouse that moves and clicks at once.
std::string clickIn(const std::string& xdo, const std::string& win, int wx, int wy) {
  return xdo + "mousemove --window " + win + " " + std::to_string(wx) + " " + std::to_string(wy) + " click 1";
}

// Plays the six moments once; "" when every tap landed, else what went wrong.
std::string playTheMoments() {
  RunDir run("window-taps");
  const fs::path& dir = run.path;
  // How long the game waits for the test's click after each moment: long
  // enough for a loaded machine to start xdotool and deliver it.
  const std::string kAfter = "5000";
  auto signal = [&](int k) { return momentFile(dir, k).string(); };

  // The safe of the parlour (its spot at 402,212) opens a close-up; its first
  // wheel (347,228) turns on a tap; the back button of a close-up is at 446,442.
  std::string script =
      "wait 6300\ntap root/play_btn\ntap root/next_btn\nwait 1000\n"
      // 1: the window loses its focus; the click that brings it back opens the safe.
      "screenshot " + signal(1) + "\nwait " + kAfter + "\nexpect flag:TopCount == 2\n"
      "tap Symbol265_112/Down_btn\n"
      // 2: to the next room and back; the first tap there opens the safe.
      "tap root/Right_btn\ntap root/Left_btn\nscreenshot " + signal(2) +
      "\nwait " + kAfter + "\nexpect label:root == main\nexpect flag:TopCount == 2\n"
      "tap Symbol265_112/Down_btn\n"
      // 3: the safe's close-up has just opened; the first tap turns a wheel.
      "tap Symbol266_113/m2\nwait 100\nscreenshot " + signal(3) +
      "\nwait " + kAfter + "\nexpect frame:Symbol3copy3_124/d1 == 2\n"
      "tap Symbol265_112/Down_btn\n"
      // 4: the pointer comes in from outside the window and clicks the safe at once.
      "screenshot " + signal(4) + "\nwait " + kAfter + "\nexpect flag:TopCount == 2\n"
      "tap Symbol265_112/Down_btn\n"
      // 5: the hammer has flown into the bar (input is locked while it flies).
      "press Symbol266_113/hammer\nrelease Symbol266_113/hammer\nwait 1700\nscreenshot " + signal(5) +
      "\nwait " + kAfter + "\nexpect flag:hammer_taken == true\nexpect flag:TopCount == 2\n"
      // 6: the safe opens with its code (input locked while its door swings);
      // the first press afterwards takes the lock lying inside.
      "set flag:towel_hit true\nset flag:hint1 true\nset flag:hint2 true\n";
  const int code[4] = {4, 6, 9, 4};
  for (int w = 0; w < 4; ++w)
    for (int f = 1; f < code[w]; ++f)
      script += "tap Symbol3copy3_124/d" + std::to_string(w + 1) + "\nwait 40\n";
  script += "wait 2500\nexpect flag:num1836 == true\nscreenshot " + signal(6) +
            "\nwait " + kAfter + "\nexpect flag:lock_taken == true\n";
  auto actionFor = [](int k, const std::string& xdo, const std::string& win, const std::string& display) {
    switch (k) {
      case 0:
        // What a click-to-focus window manager does: the focus first, the click right after it.
        return xdo + "windowfocus $(DISPLAY=" + display + " xwininfo -root | awk '/Window id/{print $4}')" +
               " && sleep 0.3 && " + xdo + "windowfocus " + win + " mousemove --window " + win +
               " 402 212 click 1";
      case 2: return clickIn(xdo, win, 347, 228);
      case 3: return xdo + "mousemove 5 5 && sleep 0.3 && " + clickIn(xdo, win, 402, 212);
      case 5: return clickIn(xdo, win, 446, 312);
      default: return clickIn(xdo, win, 402, 212);
    }
  };
  return playInWindow(dir, "800x480", script, 6, actionFor);
}

// A real X server and xdotool on a loaded machine (the whole suite running
// at once) can be late by more than the game waits; a second go in a fresh
// server tells a lost tap (it fails every time) from a late one.
void expectWithinTwoGoes(std::string (*play)()) {
  const std::string first = play();
  if (first.empty()) return;
  if (play().empty()) return;
  ADD_FAILURE() << "twice; the first time: " << first;
}

TEST(WindowOnX11, TapsAtTheMomentsPlayersMeetAreNotLost) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb and xdotool";
  expectWithinTwoGoes(playTheMoments);
}

// In a window wider than the stage's 5:3 (1200 x 480: the stage 800 wide in
// the middle, a frame 200 wide each side) a click lands where the picture is
// drawn, and a click on the frame reaches nothing. The arrow is off the
// middle, so a stage pulled wide would put the click elsewhere.
std::string playInAWideWindow() {
  RunDir run("window-wide");
  const std::string script =
      "wait 6300\ntap root/play_btn\ntap root/next_btn\nwait 1000\n"
      // 1: a click on the frame left of the stage: nothing happens.
      "screenshot " + momentFile(run.path, 1).string() +
      "\nwait 3000\nexpect label:root == main\nexpect flag:TopCount == 0\n"
      // 2: a click on the Right arrow where it is drawn (762, 240 on the stage) goes to the landing.
      "screenshot " + momentFile(run.path, 2).string() + "\nwait 5000\nexpect label:root == f4\n";
  auto actionFor = [](int k, const std::string& xdo, const std::string& win, const std::string&) {
    return k == 0 ? clickIn(xdo, win, 100, 240) : clickIn(xdo, win, 200 + 762, 240);
  };
  return playInWindow(run.path, "1200x480", script, 2, actionFor);
}

TEST(WindowOnX11, AWideWindowKeepsTheStageInShapeAndTapsLandOnThePicture) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb and xdotool";
  expectWithinTwoGoes(playInAWideWindow);
}

}  // namespace
