// The window as a desktop application: it carries the game's icon (for the
// window list and the task switcher), and it reopens where and as large as
// it was closed, as kept in the player's settings.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/window_memory.h"
#include "engine/runtime.h"
#include "engine/store.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("fh-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowMemory, ReadsWhatIsValidAndKeepsTheDefaultsForTheRest) {
  struct Case {
    const char* stored;
    WindowPlace want;
  };
  const Case cases[] = {
      {R"({})", {0, 0, 1280, 768, false, false}},
      {R"({"windowX": 40, "windowY": 60, "windowWidth": 900, "windowHeight": 540, "fullscreen": true})",
       {40, 60, 900, 540, true, true}},
      // A size needs both sides in range; a place needs both corners.
      {R"({"windowWidth": 900})", {0, 0, 1280, 768, false, false}},
      {R"({"windowWidth": 100, "windowHeight": 540})", {0, 0, 1280, 768, false, false}},
      {R"({"windowWidth": "900", "windowHeight": 540, "windowX": 5})", {0, 0, 1280, 768, false, false}},
      {R"({"windowX": -300, "windowY": 20, "fullscreen": "yes"})", {-300, 20, 1280, 768, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Runtime rt;
    auto device = std::make_shared<MemoryDevice>();
    rt.setStoreDevice(device);
    KeyValueStore& s = rt.store("settings");
    const nlohmann::json stored = nlohmann::json::parse(c.stored);
    for (auto it = stored.begin(); it != stored.end(); ++it) s.write(it.key(), *it);
    const WindowPlace p = rememberedWindow(s);
    EXPECT_EQ(p.placed, c.want.placed);
    if (p.placed) {
      EXPECT_EQ(p.x, c.want.x);
      EXPECT_EQ(p.y, c.want.y);
    }
    EXPECT_EQ(p.width, c.want.width);
    EXPECT_EQ(p.height, c.want.height);
    EXPECT_EQ(p.fullscreen, c.want.fullscreen);
    // What is written is read back the same.
    ASSERT_TRUE(rememberWindow(s, p));
    const WindowPlace again = rememberedWindow(s);
    EXPECT_EQ(again.width, p.width);
    EXPECT_EQ(again.height, p.height);
    EXPECT_EQ(again.fullscreen, p.fullscreen);
  }
}

// Runs the game in a window (SDL's dummy driver) for a moment with its
// settings in dir; returns the settings file it leaves.
nlohmann::json runAndClose(const fs::path& dir, const std::string& args) {
  std::ofstream(dir / "play.fhs") << "wait 200\n";
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(FH_GAME_BINARY) +
                          "' --data-dir '" + dir.string() + "' --script '" + (dir / "play.fhs").string() +
                          "' " + args + " 2>'" + (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "err.txt");
  return nlohmann::json::parse(slurp(dir / "settings.json"), nullptr, false);
}

TEST(WindowMemory, TheWindowReopensAsLargeAsItWasClosed) {
  const fs::path dir = freshDir("window-memory");
  // The player's settings file as a last run left it, with the answers switch.
  std::ofstream(dir / "settings.json")
      << R"({"answers": false, "windowWidth": 960, "windowHeight": 576, "fullscreen": false})";
  nlohmann::json kept = runAndClose(dir, "");
  ASSERT_TRUE(kept.is_object());
  EXPECT_EQ(kept.value("windowWidth", 0), 960) << kept.dump();
  EXPECT_EQ(kept.value("windowHeight", 0), 576);
  EXPECT_EQ(kept.value("fullscreen", true), false);
  EXPECT_EQ(kept.value("answers", true), false) << "the other choices stay";
  // The command line wins, and is what is remembered next.
  kept = runAndClose(dir, "--size 1000x600");
  EXPECT_EQ(kept.value("windowWidth", 0), 1000) << kept.dump();
  EXPECT_EQ(kept.value("windowHeight", 0), 600);
  kept = runAndClose(dir, "");
  EXPECT_EQ(kept.value("windowWidth", 0), 1000) << kept.dump();
  fs::remove_all(dir);
}

// Under a virtual X server the window carries the icon as _NET_WM_ICON, the
// property window lists and task switchers show.
TEST(WindowOnX11, TheWindowCarriesTheGamesIcon) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run or xprop here";
  const fs::path dir = freshDir("x11-icon");
  std::ofstream(dir / "play.fhs") << "wait 60000\n";
  // The game plays a long wait; xprop asks for the window's icon as soon as
  // the window is there, and then the game is stopped.
  std::ofstream(dir / "run.sh")
      << "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy '" << FH_GAME_BINARY << "' --mute --data-dir '"
      << dir.string() << "' --script '" << (dir / "play.fhs").string() << "' 2>'" << (dir / "err.txt").string()
      << "' &\ngame=$!\n"
      << "for i in $(seq 1 200); do\n"
      << "  if xprop -name Fernhollow _NET_WM_ICON >'" << (dir / "icon.txt").string()
      << "' 2>/dev/null && grep -q 'Icon (64 x 64)' '" << (dir / "icon.txt").string() << "'; then break; fi\n"
      << "  sleep 0.1\ndone\nkill $game\nwait $game\nexit 0\n";
  const std::string cmd = "xvfb-run -a -s '-screen 0 1280x768x24' sh '" + (dir / "run.sh").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string icon = slurp(dir / "icon.txt");
  EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos)
      << icon.substr(0, 300) << slurp(dir / "err.txt");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fh
