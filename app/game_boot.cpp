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
#include "engine/layout_library.h"
#include "shell/inspect.h"
#include "shell/my_var.h"
#include "shell/settings.h"
#include "shell/sound_library.h"

namespace fh {

std::string assetDir() {
  if (const char* e = std::getenv("FH_ASSETS"); e && *e) return e;
  return FH_ASSET_DIR;
}

bool loadLayoutFiles(const std::string& dir, std::string* err) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    if (err) *err = dir + ": " + ec.message();
    return false;
  }
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
      if (err) *err = f.string() + ": cannot be read";
      return false;
    }
    if (!parseLayouts(text.str(), f.filename().string(), err)) return false;
  }
  return true;
}

bool loadSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  std::string err = in ? "" : "cannot be read";
  if (err.empty() && applySettings(text.str(), &err)) return true;
  // The game runs on with its own addresses and ad ids.
  std::fprintf(stderr, "fernhollow: %s: %s; using the built-in settings\n", path.c_str(), err.c_str());
  return false;
}

void loadArtOnce() {
  static const bool loaded = [] {
    loadArtCatalog(assetDir() + "/art");
    // The house cannot be built without its timelines: a broken file is fatal.
    std::string err;
    if (!loadLayoutFiles(assetDir() + "/layouts", &err)) {
      std::fprintf(stderr, "fernhollow: %s\n", err.c_str());
      std::exit(2);
    }
    loadSettingsFile(assetDir() + "/settings.json");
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
  app = services.get();
  rt.setApp(std::move(services));
}

void HeadlessGame::start() {
  auto root = Clip::create("Ads");
  rt.stage().setRoot(std::move(root));
}

ScriptHooks gameHooks(Runtime& rt) {
  ScriptHooks h;
  h.query = [](const std::string& kind, const std::string& name) { return queryGame(kind, name); };
  h.screenshot = [&rt](const std::string& path, std::string* why) {
    if (!rt.stage().root()) {
      *why = "no root clip on the stage";
      return false;
    }
    return renderToPng(*rt.stage().root(), 800, 480, path, why);
  };
  h.setFlag = [](const std::string& name, const std::string& value) { return MyVar::assign(name, value); };
  h.gotoLabel = [&rt](const std::string& label) {
    Clip* root = rt.stage().root();
    if (!root || root->frameOf(label) == 0) return false;
    root->gotoAndStop(label);
    return true;
  };
  return h;
}

ScriptHooks HeadlessGame::hooks() {
  ScriptHooks h = gameHooks(rt);
  h.setNetwork = [this](bool online) { app->interfaces = {{"eth0", online}}; };
  h.exitRequested = [this] { return app->exited; };
  return h;
}

}  // namespace fh
