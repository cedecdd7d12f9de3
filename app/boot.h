#pragma once
// Starting the game, the same in a window, headless and in the browser: the
// house's timelines and the settings read from the game's data folder, the
// runtime given its services, the root put on the stage, and the driver's
// hooks into the running game. Only where the files and the pictures come
// from differs (the disk, or the page's preloaded files and art manifest).
#include <memory>
#include <string>

#include "app/script_driver.h"
#include "engine/runtime.h"

namespace fh {

// Reads every assets/layouts-style *.json file of dir into the layout
// library. An empty folder is no error here (extra layouts for the preview).
bool loadLayoutFiles(const std::string& dir, std::string* err);
// Takes the addresses and ad ids from the settings file; a missing or broken
// file keeps the built-in values and says so in one line on stderr.
bool loadSettingsFile(const std::string& path);
// The house's timelines from layoutsDir and the settings from settingsPath.
// The house cannot be built without its timelines: a folder that cannot be
// read, a broken file or a folder with no layout files ends the program with
// a message naming the folder or the file and the class.
void loadGameData(const std::string& layoutsDir, const std::string& settingsPath);

// The services a run plays with. A service left empty keeps the runtime's
// own (in memory, silent, recording, no ads answered).
struct GameServices {
  std::shared_ptr<StoreDevice> store;
  std::unique_ptr<AppServices> app;
  std::unique_ptr<SoundOutput> sound;
  std::unique_ptr<AdService> ads;
  bool mute = false;
};
// The ad service of a run: every request failing (--no-ads), our own house
// ads (a window, a page), or nullptr for none answered (headless, scripted).
std::unique_ptr<AdService> adServiceFor(bool noAds, bool houseAds);
// Gives the runtime its services and puts the root controller on the
// stage: the loader begins.
void bootGame(Runtime& rt, GameServices s);
// The root controller on the stage, for a runtime whose services are set.
void putRoot(Runtime& rt);

// The driver's hooks every backend shares: queries, `set` and `goto`. The
// backend adds its screenshots and its network, exit and time hooks.
ScriptHooks commonHooks(Runtime& rt);

}  // namespace fh
