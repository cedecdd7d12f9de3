#pragma once
// Putting the game together: the runtime's services for a headless or a
// windowed run, and the root controller on the stage.
#include <memory>
#include <string>

#include "app/script_driver.h"
#include "engine/runtime.h"

namespace fh {

// Where the game's art lives (assets/art); FH_ASSETS overrides it.
std::string assetDir();

// Loads the art catalogue once per process (hit areas need it even headless).
void loadArtOnce();

// A headless game: silent but recorded sound, app services that record what
// was asked, the save under dataDir. The root is not created yet.
struct HeadlessGame {
  explicit HeadlessGame(const std::string& dataDir);
  Runtime rt;
  RecordingAppServices* app = nullptr;  // owned by rt
  void start();                         // the root controller on the stage: the loader begins
  ScriptHooks hooks();                  // for the automation driver
};

}  // namespace fh
