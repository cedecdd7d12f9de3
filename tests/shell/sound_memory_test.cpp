// The sound toggle is remembered in the player's settings (never in the
// save): a run after one that left sound off starts silent, Continue stays
// silent, and a new game's Next still turns sound on, as it always does.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/game_boot.h"
#include "engine/store.h"
#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/player_prefs.h"

namespace fh {
namespace {

// One program run on the device a player's disk would be.
struct ProgramRun {
  explicit ProgramRun(std::shared_ptr<StoreDevice> device) : game("") {
    MyVar::reset_fun();
    game.rt.setStoreDevice(std::move(device));
    game.start();
  }
  void ok(const std::string& script) {
    std::ostringstream err;
    EXPECT_EQ(runScript(game.rt, script, "inline", game.hooks(), err), 0) << err.str();
  }
  HeadlessGame game;
};

TEST(SoundMemory, SoundLeftOffStartsTheNextRunSilentUntilANewGame) {
  auto disk = std::make_shared<MemoryDevice>();
  {
    ProgramRun first(disk);
    first.ok("wait 6300\ntap root/play_btn\ntap root/next_btn\nexpect root:ef_mut == false\n"
             "press root/menubtn\ntap GameMenu/bg_snd\nexpect root:ef_mut == true\n"
             "tap GameMenu/close\napp deactivate\n");
    EXPECT_FALSE(first.game.rt.store(kPrefsStore).read("sound")->get<bool>());
    EXPECT_FALSE(first.game.rt.store("fernhollow").has("sound")) << "the save record is unchanged";
  }
  {
    ProgramRun second(disk);
    second.ok("expect root:ef_mut == true\nwait 6300\n"
              "tap root/loadbtn\nexpect label:root == main\nexpect played == -\n"
              "expect root:ef_mut == true\n"
              // Home, then a new game: Next turns sound on, and the music starts.
              "press root/menubtn\ntap GameMenu/hm_btn\ntap root/play_btn\ntap NewGameDialog/yes\ntap root/next_btn\n"
              "expect root:ef_mut == false\nexpect played == bgSound\n"
              // Switched on again in the menu: remembered too.
              "press root/menubtn\nwait 1500\ntap GameMenu/bg_snd\nexpect root:ef_mut == true\n"
              "tap GameMenu/bg_snd\nexpect root:ef_mut == false\n");
  }
  ProgramRun third(disk);
  third.ok("expect root:ef_mut == false\n");
}

}  // namespace
}  // namespace fh
