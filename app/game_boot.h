#pragma once
// Putting the game together on the desktop: where its data lies, the
// runtime's services for a headless run, and the desktop's screenshots; the
// steps every backend shares are in app/boot.h.
#include <memory>
#include <string>

#include "app/boot.h"
#include "app/script_driver.h"
#include "engine/runtime.h"

namespace fh {

// The folder of the game's data (art/, layouts/, settings.json): $FH_ASSETS
// when set; else ../share/fernhollow beside the program's own folder (an
// installed or relocated tree); else the checkout's assets/ for a program of
// the build tree; else the install prefix's share/fernhollow; else the
// checkout's assets/. Found once per process.
std::string assetDir();
// The settings file the game reads at start: $FERNHOLLOW_SETTINGS when set
// (or --settings FILE, which sets it), else settings.json in assetDir().
std::string settingsPath();

// Loads the art catalogue, then the layouts of the house and the settings
// file (loadGameData, app/boot.h) once per process (hit areas need the
// catalogue even headless).
void loadArtOnce();

// The driver's hooks into a running game (queries, screenshots, `set`,
// `goto`); the backend adds its own network, exit and time hooks.
// Screenshots are drawn w x h pixels (the stage scaled to fit).
ScriptHooks gameHooks(Runtime& rt, int shotWidth = 800, int shotHeight = 480);

// A headless game: silent but recorded sound, app services that record what
// was asked, the save under dataDir. The root is not created yet.
struct HeadlessGame {
  explicit HeadlessGame(const std::string& dataDir);
  Runtime rt;
  RecordingAppServices* app = nullptr;  // owned by rt
  void start();                         // the root controller on the stage: the loader begins
  ScriptHooks hooks();                  // for the automation driver
  int shotWidth = 800, shotHeight = 480;  // the size of a script's screenshots
};

}  // namespace fh
