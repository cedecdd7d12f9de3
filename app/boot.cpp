/*
 * Loads the game's layouts and settings from disk, then gives the runtime its services and puts
 * the root clip on the stage. loadGameData belongs before bootGame, because the house is built
 * from the layout library it fills. A layout problem there ends the program, while a settings
 * problem only prints a line and the run goes on. commonHooks then lets a script driver query and
 * steer the running game.
 */
#include "app/boot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/layout_library.h"
#include "shell/house_ads.h"
#include "shell/inspect.h"
#include "shell/my_var.h"
#include "shell/settings.h"

namespace fh {

namespace {

std::string readFile(const std::filesystem::path& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  *ok = bool(in) || in.eof();
  return text.str();
}

[[noreturn]] void bootFault(const std::string& what) {
  std::fprintf(stderr, "fernhollow: %s\n", what.c_str());
#ifdef __EMSCRIPTEN__
  std::abort();  // the page shows the module's abort
#else
  std::exit(2);
#endif
}

// The layout files of dir read into the library: how many, or -1 with the reason.
int readLayoutFolder(const std::string& dir, std::string* err) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    if (err) *err = dir + ": " + ec.message();
    return -1;
  }
  // Directory iteration has no specified order; sorting makes the parse order, and which broken
  // file is reported first, the same on every machine.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    bool ok = false;
    const std::string text = readFile(f, &ok);
    if (!ok) {
      if (err) *err = f.string() + ": cannot be read";
      return -1;
    }
    if (!parseLayouts(text, f.filename().string(), err)) return -1;
  }
  // Counts files, not layouts. An empty folder gives 0, which loadLayoutFiles accepts and
  // loadGameData treats as fatal.
  return int(files.size());
}

}  // namespace

bool loadLayoutFiles(const std::string& dir, std::string* err) {
  return readLayoutFolder(dir, err) >= 0;
}

bool loadSettingsFile(const std::string& path) {
  bool ok = false;
  const std::string text = readFile(path, &ok);
  // Preset for the unreadable case: applySettings is then not called, so this text reaches the
  // message below.
  std::string err = ok ? "" : "cannot be read";
  if (ok && applySettings(text, &err)) return true;
  // The game runs on with its own addresses and ad ids.
  std::fprintf(stderr, "fernhollow: %s: %s; using the built-in settings\n", path.c_str(),
               err.c_str());
  return false;
}

void loadGameData(const std::string& layoutsDir, const std::string& settingsPath) {
  std::string err;
  const int files = readLayoutFolder(layoutsDir, &err);
  if (files < 0) bootFault(err);
  if (files == 0) bootFault(layoutsDir + ": no layout files");
  loadSettingsFile(settingsPath);
}

// noAds wins when both flags are set. A null result makes bootGame skip setAds.
std::unique_ptr<AdService> adServiceFor(bool noAds, bool houseAds) {
  if (noAds) return std::make_unique<FailingAds>();
  if (houseAds) return std::make_unique<HouseAds>();
  return nullptr;
}

// The root goes on last, so the services are already in place when its clip is created.
void bootGame(Runtime& rt, GameServices s) {
  if (s.store) rt.setStoreDevice(std::move(s.store));
  if (s.app) rt.setApp(std::move(s.app));
  if (s.sound) rt.setSoundOutput(std::move(s.sound));
  if (s.ads) rt.setAds(std::move(s.ads));
  rt.setMasterMute(s.mute);
  putRoot(rt);
}

void putRoot(Runtime& rt) { rt.stage().setRoot(Clip::create("Ads")); }

// The goto hook keeps a reference to rt, so the hooks must not outlive it.
ScriptHooks commonHooks(Runtime& rt) {
  ScriptHooks h;
  h.query = [](const std::string& kind, const std::string& name) { return queryGame(kind, name); };
  h.setFlag = [](const std::string& name, const std::string& value) {
    return MyVar::assign(name, value);
  };
  h.gotoLabel = [&rt](const std::string& label) {
    Clip* root = rt.stage().root();
    // frameOf gives 0 for an unknown label; the script then gets false and the root stays where it
    // is.
    if (!root || root->frameOf(label) == 0) return false;
    root->gotoAndStop(label);
    return true;
  };
  return h;
}

}  // namespace fh
