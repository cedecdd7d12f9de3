#pragma once
// Putting the game together: the runtime's services for a headless or a
// windowed run, and the root controller on the stage.
#include <memory>
#include <string>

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

// Loads the art catalogue, the layouts of the house and the settings file once per process (hit
// areas need the catalogue even headless). A broken layouts file ends the
// program with a message naming the file and the class.
void loadArtOnce();
// Takes the addresses and ad ids from the settings file; a missing or broken
// file keeps the built-in values and says so in one line on stderr.
bool loadSettingsFile(const std::string& path);
// Reads every assets/layouts-style *.json file of dir into the layout library.
bool loadLayoutFiles(const std::string& dir, std::string* err);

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
