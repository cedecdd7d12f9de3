// fernhollow: the game in a window, or headless playing an automation script.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/file_store.h"
#include "app/game_boot.h"
#include "app/linux_services.h"
#include "app/monkey.h"
#include "app/options.h"
#include "app/sdl_backend.h"
#include "app/sdl_sound.h"
#include "app/window_memory.h"
#include "app/script_driver.h"
#include "app/sdl_picture_loader.h"
#include "shell/player_prefs.h"
#include "shell/settings.h"
#include "shell/sound_library.h"

namespace fh {
// The save in the data folder; the player's settings in the configuration
// folder, or beside the save when a data folder is given (tests, a second
// player), so that such a run touches nothing of the player's.
std::shared_ptr<StoreDevice> playerStoreDevice(const std::string& dataDir) {
  if (!dataDir.empty()) return std::make_shared<FileStoreDevice>(dataDir);
  return std::make_shared<SplitStoreDevice>(std::make_shared<FileStoreDevice>(defaultDataDir()),
                                            kPrefsStore,
                                            std::make_shared<FileStoreDevice>(defaultConfigDir()));
}
}  // namespace fh

namespace {

int runMonkey(const fh::Options& o) {
  fh::MonkeyOptions m;
  m.events = o.monkey;
  m.seed = o.seed;
  m.dataDir = o.dataDir;
  m.fromSave = o.from;
  return fh::runMonkey(m, o.monkeyReplay, std::cout, std::cerr);
}

int runHeadless(const fh::Options& o) {
  if (o.monkey > 0 || o.monkeyReplay > 0) return runMonkey(o);
  fh::installSdlPictureLoader();
  fh::HeadlessGame game(o.dataDir.empty() ? fh::defaultDataDir() : o.dataDir);
  game.rt.setMasterMute(o.mute);
  if (auto ads = fh::adServiceFor(o.noAds, false)) game.rt.setAds(std::move(ads));
  // Headless, --size is the size of the script's screenshots.
  if (o.width > 0 && o.height > 0) {
    game.shotWidth = o.width;
    game.shotHeight = o.height;
  }
  game.start();
  return fh::runScriptFile(game.rt, o.script, game.hooks(), std::cerr);
}

int runWindowed(const fh::Options& o) {
  fh::installSdlPictureLoader();
  fh::loadArtOnce();
  fh::Runtime rt;
  fh::GameServices s;
  s.store = fh::playerStoreDevice(o.dataDir);
  auto services = std::make_unique<fh::LinuxAppServices>();
  fh::LinuxAppServices* app = services.get();
  s.app = std::move(services);
  s.sound = std::make_unique<fh::SdlSound>();
  s.mute = o.mute;
  // Our own house ads stand in for an ad network; --no-ads makes every request fail.
  s.ads = fh::adServiceFor(o.noAds, true);
  fh::bootGame(rt, std::move(s));
  // The window opens where and as it was closed last; the command line wins.
  fh::KeyValueStore& prefs = rt.store(fh::kPrefsStore);
  const fh::WindowPlace last = fh::rememberedWindow(prefs);
  fh::WindowConfig cfg;
  cfg.fullscreen = o.fullscreen || last.fullscreen || fh::playerPrefs().fullscreen;
  cfg.width = last.width;
  cfg.height = last.height;
  cfg.placed = last.placed;
  cfg.x = last.x;
  cfg.y = last.y;
  if (o.width > 0) {
    cfg.width = o.width;
    cfg.height = o.height;
  }
  cfg.closed = [&prefs](const fh::WindowPlace& p) { fh::rememberWindow(prefs, p); };
  cfg.artBudgetMB = fh::settings().artBudgetMB;
  if (o.script.empty()) return fh::runWindow(rt, cfg, [app] { return app->exitRequested(); });
  // A script to watch: it plays in the window at real speed.
  return fh::runWindow(rt, cfg, [app] { return app->exitRequested(); },
                       [&](std::function<bool(double)> pass) {
                         fh::ScriptHooks hooks = fh::gameHooks(rt);
                         hooks.exitRequested = [app] { return app->exitRequested(); };
                         hooks.passTime = std::move(pass);
                         return fh::runScriptFile(rt, o.script, hooks, std::cerr);
                       });
}

}  // namespace

int main(int argc, char** argv) {
  fh::Options o;
  const int rc = fh::parseOptions(argc, argv, o, std::cerr);
  if (rc >= 0) return rc;
  // The window's class names the desktop entry, for the window list and the
  // task switcher to show its name and icon (StartupWMClass on X11, the
  // entry's id as the app id on Wayland).
  ::setenv("SDL_VIDEO_X11_WMCLASS", "fernhollow", 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.fernhollow.Fernhollow", 0);
  // The settings file is read with the art, once per process (app/game_boot.cpp).
  if (!o.settingsFile.empty()) ::setenv("FERNHOLLOW_SETTINGS", o.settingsFile.c_str(), 1);
  return o.headless ? runHeadless(o) : runWindowed(o);
}
