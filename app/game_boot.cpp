/*
 * Finds the game's data folder, loads art, layouts and settings from it once per process, and
 * assembles a runtime that needs no window. The HeadlessGame constructor triggers the load before
 * it installs the store, sound and app services. start() then puts a root clip on the stage; until
 * that happens the screenshot and label hooks report failure. Broken layouts end the process,
 * while broken settings are only reported.
 */
#include "app/game_boot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/art_catalog_loader.h"
#include "app/file_store.h"
#include "app/headless_render.h"
#include "shell/player_prefs.h"
#include "engine/layout_library.h"
#include "shell/inspect.h"
#include "shell/my_var.h"
#include "shell/settings.h"
#include "shell/sound_library.h"

namespace fh {

namespace {

// A folder that holds the game's data: its timelines and its art.
bool holdsAssets(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "layouts", ec) && std::filesystem::is_directory(dir / "art", ec);
}

// Whether path lies inside the folder dir.
bool inside(const std::filesystem::path& path, const std::filesystem::path& dir) {
  // Compares whole path components without touching the disk. Against /b/build, /b/build/app gives
  // "app" and is inside, while /b/build2/app gives "../build2/app" and is not, despite the shared
  // prefix. An empty result means no relative path exists, as between an absolute and a relative
  // one.
  const auto rel = path.lexically_normal().lexically_relative(dir.lexically_normal());
  return !rel.empty() && *rel.begin() != "..";
}

std::string findAssetDir() {
  // Taken as it stands, without the holdsAssets() check; a variable set to "" counts as unset.
  if (const char* e = std::getenv("FH_ASSETS"); e && *e) return e;
  namespace fs = std::filesystem;
  std::error_code ec;
  // An installed game keeps its data in ../share/fernhollow beside bin/, so a
  // tree moved elsewhere as a whole still finds it.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two steps up from the program: /opt/fh/bin/game leads to /opt/fh/share/fernhollow.
    const fs::path beside = exe.parent_path().parent_path() / "share" / "fernhollow";
    if (holdsAssets(beside)) return beside.string();
    // A program of the build tree plays the checkout's assets, even when a
    // copy of the game is installed too.
    if (inside(exe, FH_BUILD_DIR)) return FH_ASSET_DIR;
  }
  if (holdsAssets(FH_INSTALL_ASSET_DIR)) return FH_INSTALL_ASSET_DIR;
  return FH_ASSET_DIR;
}

}  // namespace

std::string assetDir() {
  // Fixed at the first call, so changing FH_ASSETS later has no effect. settingsPath() in contrast
  // reads its own variable on every call.
  static const std::string dir = findAssetDir();
  return dir;
}

std::string settingsPath() {
  if (const char* e = std::getenv("FERNHOLLOW_SETTINGS"); e && *e) return e;
  return assetDir() + "/settings.json";
}

bool loadLayoutFiles(const std::string& dir, std::string* err) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that cannot be opened gives an empty loop and sets ec, which is why ec is tested
  // after the loop.
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    if (err) *err = dir + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting makes the parse order, and so the first error
  // reported, the same on every run.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that failed to open is caught here too: its stream has the fail bit set but not the
    // end-of-file bit.
    if (!in && !in.eof()) {
      if (err) *err = f.string() + ": cannot be read";
      return false;
    }
    // The first bad file stops the load, and layouts parsed before it are not undone here.
    if (!parseLayouts(text.str(), f.filename().string(), err)) return false;
  }
  return true;
}

bool loadSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // err doubles as the gate: applySettings() runs only when the file opened, and otherwise this
  // text is what gets printed.
  std::string err = in ? "" : "cannot be read";
  if (err.empty() && applySettings(text.str(), &err)) return true;
  // The game runs on with its own addresses and ad ids.
  std::fprintf(stderr, "fernhollow: %s: %s; using the built-in settings\n", path.c_str(), err.c_str());
  return false;
}

void loadArtOnce() {
  // Initialising a local static runs the lambda once, and a second thread arriving meanwhile waits
  // for it to finish.
  static const bool loaded = [] {
    loadArtCatalog(assetDir() + "/art");
    // The house cannot be built without its timelines: a broken file is fatal.
    std::string err;
    if (!loadLayoutFiles(assetDir() + "/layouts", &err)) {
      std::fprintf(stderr, "fernhollow: %s\n", err.c_str());
      std::exit(2);
    }
    // The result is ignored on purpose, since the game can run without this file.
    loadSettingsFile(settingsPath());
    return true;
  }();
  (void)loaded;
}

HeadlessGame::HeadlessGame(const std::string& dataDir) {
  loadArtOnce();
  if (dataDir.empty()) {
    rt.setStoreDevice(std::make_shared<MemoryDevice>());
  } else {
    rt.setStoreDevice(std::make_shared<FileStoreDevice>(dataDir));
  }
  rt.setSoundOutput(std::make_unique<SilentSound>(soundNames()));
  auto services = std::make_unique<RecordingAppServices>();
  // The raw pointer is taken before the move below, which leaves services null. It stays usable
  // only while rt keeps these services.
  app = services.get();
  rt.setApp(std::move(services));
}

void HeadlessGame::start() {
  auto root = Clip::create("Ads");
  rt.stage().setRoot(std::move(root));
}

ScriptHooks gameHooks(Runtime& rt, int shotWidth, int shotHeight) {
  ScriptHooks h;
  h.query = [](const std::string& kind, const std::string& name) { return queryGame(kind, name); };
  // rt is captured by reference, so the hooks must not outlive it; the picture size is copied. The
  // stretch preference is read at each shot, so a change applies to the next one.
  h.screenshot = [&rt, shotWidth, shotHeight](const std::string& path, std::string* why) {
    if (!rt.stage().root()) {
      *why = "no root clip on the stage";
      return false;
    }
    return renderToPng(*rt.stage().root(), shotWidth, shotHeight, path, why, !playerPrefs().stretch);
  };
  h.setFlag = [](const std::string& name, const std::string& value) { return MyVar::assign(name, value); };
  h.gotoLabel = [&rt](const std::string& label) {
    Clip* root = rt.stage().root();
    // Frame 0 is treated as an unknown label, and the clip is then left where it was.
    if (!root || root->frameOf(label) == 0) return false;
    root->gotoAndStop(label);
    return true;
  };
  return h;
}

ScriptHooks HeadlessGame::hooks() {
  // The size is copied now, so later changes to shotWidth or shotHeight do not reach hooks already
  // handed out.
  ScriptHooks h = gameHooks(rt, shotWidth, shotHeight);
  // Replaces the whole interface list with a single entry. This hook and the next capture this, so
  // the HeadlessGame must outlive them and stay at the same address.
  h.setNetwork = [this](bool online) { app->interfaces = {{"eth0", online}}; };
  h.exitRequested = [this] { return app->exited; };
  return h;
}

}  // namespace fh
