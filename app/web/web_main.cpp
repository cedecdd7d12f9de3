// The game in a browser page. The page's JavaScript (site/fernhollow.js)
// owns the browser: it calls in here from its requestAnimationFrame loop
// and from its input handlers, and every call runs to its end at once; the
// game stays on one thread, as on the desktop.
//
// At start the files the page preloaded into memory (assets/layouts,
// assets/settings.json and the art manifest, the viewBox of every picture)
// are read by the same boot as the desktop's (app/boot.h); the pictures
// themselves are fetched and rasterised by the page.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/art_nearby.h"
#include "app/boot.h"
#include "app/script_driver.h"
#include "app/web/web_controls.h"
#include "app/web/web_draw.h"
#include "app/web/web_platform.h"
#include "engine/art_catalog.h"
#include "engine/runtime.h"
#include "shell/inspect.h"
#include "shell/player_prefs.h"
#include "shell/my_var.h"
#include "shell/settings.h"
#include "shell/sound_library.h"

// clang-format off
EM_JS(void, fh_js_want, (const int* indices, int count), {
  Module.painter.want(HEAP32.subarray(indices >> 2, (indices >> 2) + count));
});
EM_JS(void, fh_js_screenshot, (const char* path), { Module.host.screenshot(UTF8ToString(path)); });
// clang-format on

namespace fh::web {
namespace {

constexpr const char* kAssets = "/assets";

std::string readFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  *ok = bool(in) || in.eof();
  return text.str();
}

// The art manifest: [["id", x, y, w, h], ...], made from the SVG files'
// viewBoxes when the site is built. Returns the ids in the manifest's order.
std::vector<std::string> loadArtManifest(const std::string& path) {
  bool ok = false;
  const std::string text = readFile(path, &ok);
  std::vector<std::string> ids;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!ok || !j.is_array()) {
    std::fprintf(stderr, "art: %s cannot be read; no pictures\n", path.c_str());
    return ids;
  }
  for (const auto& e : j) {
    if (!e.is_array() || e.size() != 5 || !e[0].is_string()) continue;
    bool numbers = true;
    for (size_t i = 1; i < 5; ++i) numbers = numbers && e[i].is_number();
    if (!numbers) continue;
    const Rect box{e[1].get<double>(), e[2].get<double>(), e[3].get<double>(), e[4].get<double>()};
    if (!(box.w > 0) || !(box.h > 0)) continue;
    ArtCatalog::instance().add(e[0].get<std::string>(), box);
    ids.push_back(e[0].get<std::string>());
  }
  return ids;
}

struct Game {
  std::vector<std::string> artIds;
  Runtime rt;
  BrowserServices* app = nullptr;  // owned by rt
  std::unique_ptr<WebDraw> draw;
  NearbyArtWatch nearby;

  // The pictures of the screen shown now and those one tap away are
  // rasterised ahead, as on the desktop.
  void wantNearby() {
    const auto want = nearby.moved(rt.stage().root());
    if (!want) return;
    std::vector<int> indices;
    for (const std::string& id : *want)
      if (const int i = draw->artIndex(id); i >= 0) indices.push_back(i);
    fh_js_want(indices.data(), int(indices.size()));
  }
};

Game* game = nullptr;

ScriptHooks hooks(Game& g) {
  ScriptHooks h = commonHooks(g.rt);
  h.setNetwork = [&g](bool online) { g.app->forceOnline(online); };
  h.exitRequested = [&g] { return g.app->exited(); };
  // The page keeps a copy of the canvas under that name; pictures still
  // being rasterised are missing from it.
  h.screenshot = [&g](const std::string& path, std::string* why) {
    Clip* root = g.rt.stage().root();
    if (!root) {
      *why = "no root clip on the stage";
      return false;
    }
    g.draw->draw(*root, int(kStageWidth), int(kStageHeight));
    fh_js_screenshot(path.c_str());
    return true;
  };
  return h;
}

std::string answer;  // the last text handed to the page

const char* give(std::string s) {
  answer = std::move(s);
  return answer.c_str();
}

}  // namespace
}  // namespace fh::web

using fh::web::game;

namespace fh::web {
// Settings the page gives before the game is built (its settings=URL),
// taken over the shipped ones as FERNHOLLOW_SETTINGS does on the desktop.
std::string pageSettings;
}  // namespace fh::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void fh_use_settings(const char* text) { fh::web::pageSettings = text ? text : ""; }

// Builds the game. scripted: the automation driver will play it, so the
// game meets the same services as a headless run (no ads, nothing of the
// page's network state); noAds: every ad request fails.
EMSCRIPTEN_KEEPALIVE int fh_start(int scripted, int noAds, int mute) {
  using namespace fh;
  if (game) return 1;
  auto* g = new web::Game();
  game = g;
  g->artIds = web::loadArtManifest(std::string(web::kAssets) + "/art-manifest.json");
  loadGameData(std::string(web::kAssets) + "/layouts",
               std::string(web::kAssets) + "/settings.json");
  if (std::string err; !web::pageSettings.empty() && !applySettings(web::pageSettings, &err))
    std::fprintf(stderr, "fernhollow: the page's settings: %s\n", err.c_str());
  g->draw = std::make_unique<web::WebDraw>(g->artIds);
  GameServices s;
  s.store = std::make_shared<web::LocalStorageDevice>();
  auto services = std::make_unique<web::BrowserServices>();
  g->app = services.get();
  s.app = std::move(services);
  s.sound = std::make_unique<web::WebAudioSound>(soundNames());
  s.mute = mute != 0;
  s.ads = adServiceFor(noAds != 0, !scripted);
  bootGame(g->rt, std::move(s));
  return int(g->artIds.size());
}

// Runs `steps` game steps, then draws on a width x height canvas when a
// step ran or `repaint` asks. Returns 1 when it drew. Nothing runs once the
// game has exited.
EMSCRIPTEN_KEEPALIVE int fh_frame(int steps, int width, int height, int repaint) {
  if (!game || game->app->exited()) return 0;
  for (int i = 0; i < steps; ++i) game->rt.step();
  game->wantNearby();
  if (steps <= 0 && !repaint) return 0;
  if (fh::Clip* root = game->rt.stage().root()) game->draw->draw(*root, width, height);
  return 1;
}

EM_JS(void, fh_js_fullscreen, (int on), { Module.host.fullscreen(on); });

// Pointer input, delivered at once: a tap that opens a link or starts the
// sound does so inside the browser's event, where the browser allows it.
// action: 0 down, 1 up, 2 move; stage coordinates.
EMSCRIPTEN_KEEPALIVE void fh_pointer(int action, double x, double y) {
  if (!game || game->app->exited()) return;
  const fh::PointerAction a = action == 0   ? fh::PointerAction::Down
                              : action == 1 ? fh::PointerAction::Up
                                            : fh::PointerAction::Move;
  const bool fullBefore = fh::playerPrefs().fullscreen;
  game->rt.queuePointer(a, {x, y});
  game->rt.deliverInput();
  // The settings screen's full screen switch, inside the tap's event where
  // the browser allows it.
  if (const bool full = fh::playerPrefs().fullscreen; full != fullBefore) fh_js_fullscreen(full ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE int fh_hand_cursor(double x, double y) {
  return game && game->rt.stage().handCursorAt({x, y}) ? 1 : 0;
}

// 0 Back, 1 Menu, 2 Search, 3 any other key, 4 H (the hint card), 5 Space.
EMSCRIPTEN_KEEPALIVE void fh_key(int key) {
  if (!game || game->app->exited()) return;
  static const fh::HardwareKey keys[] = {fh::HardwareKey::Back, fh::HardwareKey::Menu,
                                         fh::HardwareKey::Search, fh::HardwareKey::Other,
                                         fh::HardwareKey::Hint, fh::HardwareKey::Space};
  game->rt.dispatchKey(keys[std::clamp(key, 0, 5)]);
}

// A letter key 'a'..'z' (after fh_key(3) for the same press): the game's shortcuts.
EMSCRIPTEN_KEEPALIVE void fh_letter(int c) {
  if (!game || game->app->exited() || c < 'a' || c > 'z') return;
  game->rt.dispatchLetter(char(c));
}

// Space let go (the end of the reveal of what can be tapped).
EMSCRIPTEN_KEEPALIVE void fh_key_up_space() {
  if (!game || game->app->exited()) return;
  game->rt.dispatchKeyUp(fh::HardwareKey::Space);
}

// 0 activate, 1 deactivate, 2 the network changed, 3 the page is going away.
EMSCRIPTEN_KEEPALIVE void fh_app_event(int e) {
  if (!game || game->app->exited()) return;
  static const fh::AppEvent events[] = {fh::AppEvent::Activate, fh::AppEvent::Deactivate,
                                        fh::AppEvent::NetworkChange, fh::AppEvent::Close};
  game->rt.dispatchAppEvent(events[std::clamp(e, 0, 3)]);
}

// Plays an automation script on the game's virtual clock, as the headless
// desktop run does; messages go to the console. Returns its exit code.
EMSCRIPTEN_KEEPALIVE int fh_run_script(const char* text, const char* name) {
  if (!game) return fh::kScriptBad;
  std::ostringstream err;
  const int rc = fh::runScript(game->rt, text, name, fh::web::hooks(*game), err);
  if (!err.str().empty()) std::fprintf(stderr, "%s", err.str().c_str());
  return rc;
}

// A value as a script's `expect` reads it: "label:root", "flag:knife_taken",
// "inventory", "exists:T", "x:T" ..., or "box:T" (T's stage box, x,y,w,h), "hit:X,Y",
// "controls:" (web_controls.h); "?" with the reason when it cannot be read.
EMSCRIPTEN_KEEPALIVE const char* fh_query(const char* what) {
  using namespace fh;
  if (!game) return web::give("?no game");
  const std::string q = what;
  if (q == "inventory") return web::give(queryGame("inventory", "").value_or("?"));
  const size_t colon = q.find(':');
  if (colon == std::string::npos) return web::give("?bad query");
  const std::string kind = q.substr(0, colon), arg = q.substr(colon + 1);
  if (kind == "flag" || kind == "root") return web::give(queryGame(kind, arg).value_or("?unknown"));
  if (auto v = web::controlsQuery(game->rt, kind, arg)) return web::give(*v);
  std::string why;
  Clip* c = resolveTarget(game->rt, arg, &why);
  if (kind == "exists") return web::give(c ? "true" : "false");
  if (!c) return web::give("?" + why);
  if (kind == "label") {
    const std::string l = c->currentLabel();
    return web::give(l.empty() ? "-" : l);
  }
  if (kind == "frame") return web::give(std::to_string(c->currentFrame()));
  if (kind == "visible") return web::give(c->visible() ? "true" : "false");
  if (kind == "x") return web::give(scriptNumber(c->x()));
  if (kind == "y") return web::give(scriptNumber(c->y()));
  if (kind == "box") {
    const Rect r = globalBounds(*c);
    return web::give(scriptNumber(r.x) + "," + scriptNumber(r.y) + "," + scriptNumber(r.w) + "," +
                     scriptNumber(r.h));
  }
  return web::give("?bad query");
}

// Counts of the last frame drawn: items, pictures still missing, sprites.
EMSCRIPTEN_KEEPALIVE const int* fh_frame_stats() {
  static int s[3];
  if (game && game->draw) {
    const auto& f = game->draw->lastFrame();
    s[0] = f.items;
    s[1] = f.missingArt;
    s[2] = f.sprites;
  }
  return s;
}

EMSCRIPTEN_KEEPALIVE double fh_now() { return game ? game->rt.now() : 0; }
// The pictures' memory budget the desktop's art cache keeps to (MiB).
EMSCRIPTEN_KEEPALIVE int fh_art_budget_mb() { return fh::settings().artBudgetMB; }

}  // extern "C"

int main() { return 0; }
