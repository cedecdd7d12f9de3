#include "app/game_boot.h"

#include <cstdlib>

#include "app/art_catalog_loader.h"
#include "app/file_store.h"
#include "app/headless_render.h"
#include "shell/inspect.h"
#include "shell/sound_library.h"

namespace fh {

std::string assetDir() {
  if (const char* e = std::getenv("FH_ASSETS"); e && *e) return e;
  return FH_ASSET_DIR;
}

void loadArtOnce() {
  static const bool loaded = [] {
    loadArtCatalog(assetDir() + "/art");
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

ScriptHooks HeadlessGame::hooks() {
  ScriptHooks h;
  h.query = [](const std::string& kind, const std::string& name) { return queryGame(kind, name); };
  h.screenshot = [this](const std::string& path) {
    std::string err;
    if (!rt.stage().root()) return false;
    const bool ok = renderToPng(*rt.stage().root(), 800, 480, path, &err);
    if (!ok) std::fprintf(stderr, "fernhollow: screenshot %s failed: %s\n", path.c_str(), err.c_str());
    return ok;
  };
  h.setNetwork = [this](bool online) { app->interfaces = {{"eth0", online}}; };
  h.exitRequested = [this] { return app->exited; };
  return h;
}

}  // namespace fh
