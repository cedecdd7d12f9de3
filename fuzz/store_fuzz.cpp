// Fuzz target: any bytes as the saved game.
//
// First the store alone: the bytes are opened as the device's file, written
// out again and reopened, which must give the same entries. Then, unless the
// store came out empty, the game: a headless game starts with those bytes on
// its device and plays its loader to the title; when the title offers
// Continue, Continue is pressed, the restored game plays a few seconds, walks
// one scene, goes to the background (a save point) and comes back. What the
// game saved must open again.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>

#include "app/game_boot.h"
#include "app/script_driver.h"
#include "engine/store.h"
#include "fuzz/fast_flakes.h"
#include "fuzz/fuzz_targets.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh::fuzz {

namespace {

const char* const kStore = "fernhollow";

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "store fuzz: %s\n", what);
  std::abort();
}

// A player's tap on the centre of a clip, through the stage's hit testing.
// Nothing happens when the path names no live clip.
void tap(Runtime& rt, const char* path) {
  Clip* c = resolveTarget(rt, path, nullptr);
  if (!c || !c->visible()) return;
  const Rect r = globalBounds(*c);
  const Point p{r.x + r.w / 2, r.y + r.h / 2};
  rt.queuePointer(PointerAction::Down, p);
  rt.queuePointer(PointerAction::Up, p);
  rt.deliverInput();
  Clip::collectGarbage();
}

// Returns whether the store holds anything.
bool storeAlone(const std::string& bytes) {
  auto device = std::make_shared<MemoryDevice>();
  device->files[kStore] = bytes;
  KeyValueStore so(kStore, device);
  require(so.data().is_object(), "an opened store holds no object");
  if (so.size() == 0) return false;
  require(so.flush(), "a memory device refused a write");
  KeyValueStore again(kStore, device);
  require(again.data() == so.data(), "a store written out does not read back the same");
  return true;
}

void gameWithSave(const std::string& bytes) {
  FastFlakes flakes;
  MyVar::reset_fun();
  auto device = std::make_shared<MemoryDevice>();
  device->files[kStore] = bytes;
  HeadlessGame game("");
  game.rt.setStoreDevice(device);
  game.start();
  game.rt.advance(6300);  // the loader, then the title
  Ads* root = Ads::instance();
  require(root && root->currentLabel() == "playpage", "the loader did not reach the title");
  Clip* load = root->findChild("loadbtn");
  if (!load || !load->visible()) return;  // no save to continue

  tap(game.rt, "root/loadbtn");
  require(MyVar::monopen, "Continue was offered but did not restore the game");
  game.rt.advance(2000);
  tap(game.rt, "root/Left_btn");
  game.rt.advance(1000);
  tap(game.rt, "root/Down_btn");
  game.rt.advance(500);
  game.rt.dispatchAppEvent(AppEvent::Deactivate);
  game.rt.advance(500);
  game.rt.dispatchAppEvent(AppEvent::Activate);
  game.rt.advance(500);

  // What the restored game wrote at its save point is a save it can open.
  KeyValueStore reopened(kStore, device);
  require(reopened.size() > 0, "the game wrote a save it cannot read back");
}

}  // namespace

int storeFuzzOne(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Bytes that open as an empty store (most broken ones) all give the game
  // the start it has with no save, which every input of the script fuzzer plays.
  if (storeAlone(bytes)) gameWithSave(bytes);
  return 0;
}

}  // namespace fh::fuzz

FH_FUZZ_TARGET(fh::fuzz::storeFuzzOne)
