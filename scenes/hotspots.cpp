// Where objects are found and used. The ordinary clips are rows of the
// tables below; the few that do more are written out after them with the
// same verbs.
#include "scenes/hotspots.h"

#include "scenes/answers.h"
#include "scenes/scene_controller.h"
#include "shell/caption_line.h"
#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/room_looks.h"

namespace fh {

namespace {

using M = MyVar;

void topTakesTheStick(GameClip&) { GameClip::root().stickfun(); }
void toTheFinalScreen(GameClip&) { GameClip::root().gotoAndStop("finalpages"); }
void rearmTheScene(GameClip& c) {
  // The hatch is open: its spot in the hall can be tapped from now on.
  if (SceneController* ctl = SceneController::of(c)) ctl->clipFuns1();
}
void stoneBack(GameClip&) { GameClip::showStoneUnlessDone(); }
// The towels go with the ice, and nothing else says why.
void towelsFreeTheCloth(GameClip&) {
  sayLine("The towels soak up the ice as it gives, and the cloth comes free.");
}
// The star box waits for this light, and nothing else on the desk changes.
void lampLit(GameClip&) {
  sayLine("The lamp lights the desk: the star box's pips show plainly now.");
}
void lampLightTakesNoTaps(GameClip& c) {
  // The lamp's glow lies over the whole desk: what is on the desk answers.
  if (Clip* glow = c.byArt("f2_m1_lamp_glow")) glow->setMouseEnabled(false);
}

constexpr Reward kNone{};

// One row per line: the table reads as a table.
// clang-format off
const HotspotRow kHotspots[] = {
    // cls                 use            item done           unlock rest sound reward
    {"Symbol21copy_183", UseKind::Item, Item::Broom1, &M::top_hit, 3, 4, nullptr, {"top", Item::Top, &M::top_taken, topTakesTheStick}},
    {"bh__Symbol4_566", UseKind::Item, Item::Crowbar, &M::crowbar_hit, 38, 39, "lid", {"spary", Item::Spary, &M::spary_taken}},
    {"fnSymbol5_570", UseKind::Item, Item::Shape, &M::shape_hit, 7, 8, nullptr, {"star2", Item::Star, &M::star2_taken}},
    // The spray is aimed at the moths round the lantern as much as at the key they guard.
    {"hiSymbol13_343", UseKind::Item, Item::Spary, &M::spary_hit, 111, 112, "spray", {"key1", Item::Key1, &M::key1_taken}, nullptr, nullptr, Rect{-446, -210, 500, 290}},
    {"hiSymbol15_384", UseKind::Item, Item::Cloth, &M::towel_hit, 58, 59, nullptr, kNone},
    {"hiSymbol22_442", UseKind::Item, Item::FinalKey, &M::finalkey_hit, 79, 80, "front_door", kNone, nullptr, toTheFinalScreen},
    {"hiSymbol5_324", UseKind::Item, Item::Chain, &M::chain_hit, 15, 16, "hatch", kNone, rearmTheScene},
    {"hiSymbol7_327", UseKind::Item, Item::Towels, &M::cloth_hit, 20, 21, nullptr, {"cloth", Item::Cloth, &M::cloth_taken}, towelsFreeTheCloth},
    {"vbztSymbol10_596", UseKind::Item, Item::Tupe, &M::tupe_hit, 4, 5, "lid", {"battery", Item::Battery, &M::battery_taken}},
    {"vbztSymbol2_578", UseKind::Item, Item::Gan, &M::tool_hit, 58, 59, nullptr, kNone},
    {"vbztSymbol8_592", UseKind::Item, Item::Knife, &M::knife1_hit, 80, 81, nullptr, {"towels", Item::Towels, &M::towels_taken}},
    {"vhiSymbol6_531", UseKind::Item, Item::Key2, &M::key3_hit, 22, 23, "lid", {"broom1", Item::Broom1, &M::broom1_taken}},
    {"Symbol20copy_186", UseKind::Click, Item::None, &M::click11, 3, 4, "chain", kNone, lampLit, lampLightTakesNoTaps},
    {"Symbol22copy_187", UseKind::Click, Item::None, &M::click12, 3, 4, "lid", kNone},
    {"vbztSymbol4_580", UseKind::Click, Item::None, &M::click10, 8, 9, "lid", {"stone", Item::Stone, &M::stone_taken}},
    {"vhiSymbol8_533", UseKind::Click, Item::None, &M::click7, 9, 10, "lid", {"star3", Item::Star, &M::star3_taken}, stoneBack},
    {"Symbol7copy3_128", UseKind::Stone, Item::Stone, &M::stone2_hit, 5, 6, "stone_hit", {"book", Item::Book, &M::book_taken}, stoneBack},
    {"vhiSymbol10_538", UseKind::Stone, Item::Stone, &M::stone3_hit, 35, 36, "stone_hit", kNone, stoneBack},
};
// clang-format on

const PickupRow kPickups[] = {
    {"Symbol7copy_462", {"knife1", Item::Knife1, &M::knife1_taken}},
    {"hiSymbol11_340", {"gan", Item::Gan, &M::gan_taken}},
};

const InnerViewRow kInnerViews[] = {
    // cls             solved       unlock lid  frame 2 rechecks  shows placed stars  sound
    {"bh__Symbol2_556", &M::puzzle2, 6, true, true, false, "lid", {"paper", Item::Paper, &M::paper_taken}},
    {"hiSymbol9_330", &M::puzzle1, 6, true, true, false, "lid", {"crowbar", Item::Crowbar, &M::crowbar_taken}},
    {"vhiSymbol4_502", &M::puzzle4, 9, false, false, false, "lid", {"tupe", Item::Tupe, &M::tupe_taken}},
    {"fnSymbol7_460", &M::countclick, 5, false, false, true, "lid", {"finalkey", Item::FinalKey, &M::finalkey_taken}},
};

// ---- the table-driven classes ------------------------------------------------

class Hotspot : public GameClip {
 public:
  Hotspot(const std::string& cls, const HotspotRow* row) : GameClip(cls), row_(*row) {
    frame(1, [this] {
      if (holdOr(row_.done, "a3")) return;
      if (row_.targetArea) need("w2").setHitArea(row_.targetArea);
      armClick("w2", [this] { use(); });
      armDecor(*this);  // round the target, which answers its own taps
    });
    frame(row_.unlock, [this] {
      unlockInput();
      if (row_.onUnlock) row_.onUnlock(*this);
    });
    frame(row_.rest, [this] {
      stop();
      armDecor(*this);  // what the done step leaves to see
      offerReward(row_.reward);
      if (row_.onRest) row_.onRest(*this);
    });
  }

 private:
  void use() {
    switch (row_.use) {
      case UseKind::Item:
        if (!useSelected(row_.item, row_.done)) return;
        break;
      case UseKind::Click:
        refuseHeldItem();  // a tap is enough: a held item is not used
        *row_.done = true;
        break;
      case UseKind::Stone:
        if (!selected(row_.item)) {
          answerFailedUse();
          return;
        }
        *row_.done = true;
        if (allStonesHit()) {
          root().coomonremo();
        } else {
          // The stone vanishes from the bar while it flies; it comes back at the unlock frame.
          root().prev();
          if (Clip* md = root().icon(row_.item)) md->setAlpha(0);
        }
        break;
    }
    if (row_.sound) actionSound(row_.sound);
    lockInput();
    gotoAndPlay(2);
  }
  const HotspotRow& row_;
};

class Pickup : public GameClip {
 public:
  Pickup(const std::string& cls, const PickupRow* row) : GameClip(cls) {
    frame(1, [this, row] {
      stop();
      offerReward(row->reward);
    });
  }
};

class InnerViewHost : public GameClip {
 public:
  InnerViewHost(const std::string& cls, const InnerViewRow* row) : GameClip(cls), row_(*row) {
    frame(1, [this] {
      if (row_.showsPlacedStars) {
        // The stars already placed in the box, whichever frame it rests on.
        const bool placed[] = {M::star1_hit, M::star2_hit, M::star3_hit, M::star4_hit};
        for (int k = 0; k < 4; ++k) showIf("d" + std::to_string(k + 1), placed[k]);
      }
      armDecor(*this);
      if (holdOr(row_.solved, "a3")) return armDecor(*this);  // the opened box
      armClick("w2", [this] {
        backButton().setVisible(false);
        gotoAndPlay(2);
      });
    });
    frame(2, [this] {
      if (row_.recheckOnFrame2 && holdOr(row_.solved, "a3")) return;
      stop();
      armClick("Down_btn", [this] {
        backButton().setVisible(true);
        gotoAndStop(1);
      });
    });
    frame(3, [this] {
      lockInput();
      backButton().setVisible(true);
      actionSound(row_.sound);
    });
    frame(row_.unlock, [] { unlockInput(); });
    frame(row_.unlock + 1, [this] {
      stop();
      if (row_.lidAfterRest)
        armClick("cc", [this] {
          refuseHeldItem();
          actionSound(row_.sound);
          gotoAndPlay("a5");
        });
      else
        offerReward(row_.reward);
      armDecor(*this);  // the opened box, round what is armed in it
    });
    if (row_.lidAfterRest)
      frame(row_.unlock + 2, [this] {
        stop();
        armDecor(*this);
        offerReward(row_.reward);
      });
  }

 private:
  const InnerViewRow& row_;
};

// ---- the clips that do more ------------------------------------------------------

// The wall cabinet: the stone breaks its glass, the small knife cuts the cord,
// and the knife inside can be taken; taking it gives the stone back.
class KnifeCabinet : public GameClip {
 public:
  explicit KnifeCabinet(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::stone1_hit, "a3")) return;
      armUse("w2", Item::Stone, &M::stone1_hit, 2, true, "glass");
    });
    frame(8, [] { unlockInput(); });
    frame(9, [this] {
      if (holdOr(&M::knife_hit, "a5")) return;
      armUse("w1", Item::Knife1, &M::knife_hit, "a4");
    });
    frame(25, [] { unlockInput(); });
    frame(26, [this] {
      stop();
      armDecor(*this);  // the broken glass and the cut cord
      offerReward({"knife", Item::Knife, &M::knife_taken, [](GameClip& c) {
                     root().addfun();
                     c.need("ss").setVisible(false);
                   }});
    });
  }
};

// The study's drawer: open it, then the battery wakes the mechanism inside.
class BatteryDrawer : public GameClip {
 public:
  explicit BatteryDrawer(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::click5, 2)) return;
      armStep("cc", &M::click5, 2, false, "lid");
    });
    frame(2, [this] {
      armDecor(*this);  // the movement in the open drawer
      if (holdOr(&M::battery_hit, "a3")) return;
      armUse("w2", Item::Battery, &M::battery_hit, 4);
    });
    frame(25, [] { unlockInput(); });
    frame(26, [this] {
      stop();
      armDecor(*this);
      offerReward({"spanner", Item::Spanner, &M::spanner_taken});
    });
  }
};

// The hall clock: open its case, open the face, wind it with the brass key.
class HallClock : public GameClip {
 public:
  explicit HallClock(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::click3, 2)) return;
      armStep("cc", &M::click3, 2, false, "lid");
      armQuietPicture(*this, "f1_m2_cu_glass");
    });
    frame(2, [this] {
      if (holdOr(&M::click4, 3)) return;
      armStep("cc1", &M::click4, 3, false, "lid");
    });
    frame(3, [this] {
      if (holdOr(&M::key2_hit, "a3")) return;
      armUse("w2", Item::Key1, &M::key2_hit, 4);
    });
    frame(35, [] {
      unlockInput();
      // Winding it is its own small end: say so, so nobody waits for a drawer to spring.
      sayLine("The clock ticks again, steady and slow. It only wanted winding.");
    });
    frame(36, [this] {
      stop();
      armDecor(*this);  // the wound clock, open
    });
  }
};

// The curtain by the kitchen door can be drawn aside until the knife is taken.
class Curtain : public GameClip {
 public:
  explicit Curtain(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      stop();
      // Tied back once, it stays tied back (the parlour shows it so too).
      if (roomLooks().curtainOpen) return gotoAndStop(2);
      if (M::knife_taken) return armDecor(*this);  // it hangs as it is now
      armClick("cc", [this] {
        refuseHeldItem();
        roomLooks().curtainOpen = true;
        gotoAndStop(2);
      });
    });
    frame(2, [this] { armDecor(*this); });
  }
};

// The plaster patch in the kitchen: the hammer lays bare the hint and a cover
// plate; once the parlour's four-digit lock is open the screwdriver takes
// the cover off; the star waits behind it for the seven-piece puzzle.
class PlasterWall : public GameClip {
 public:
  explicit PlasterWall(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (holdOr(&M::hammer_hit, "a3")) return;
      armUse("w2", Item::Hammer, &M::hammer_hit, 2);
    });
    frame(3, [] { unlockInput(); });
    frame(4, [this] {
      // What this frame shows is the hint the lock asks for.
      M::hint2 = true;
      if (!holdOr(&M::num1836, "a4")) armDecor(*this);  // the plate that waits for the lock
    });
    frame(5, [this] {
      if (holdOr(&M::tool1_hit, "a6")) return;
      // The whole plate and its four screws, with a margin for a finger.
      need("w1").setHitArea(Rect{560, 116, 144, 144});
      armUse("w1", Item::Tool, &M::tool1_hit, "a5", false);  // unscrewing plays without the lock
    });
    frame(11, [this] {
      if (!holdOr(&M::puzzle4, "a7")) armDecor(*this);  // the recess, its star still held back
    });
    frame(12, [this] {
      stop();
      armDecor(*this);  // the wall laid bare
      offerReward({"star4", Item::Star, &M::star4_taken});
    });
  }
};

// The music box: the top on its spindle wakes the tap chain; solved, the
// lid opens on the screwdriver.
class MusicBox : public GameClip {
 public:
  explicit MusicBox(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      armDecor(*this);  // the shut lid and the box round it
      if (holdOr(&M::brooms_hit, "a3")) return;
      armUse("w2", Item::Top, &M::brooms_hit, 2);
    });
    frame(47, [] { unlockInput(); });
    frame(48, [this] {
      armDecor(*this);  // the top on its dial
      if (!holdOr(&M::notdone, "a5")) armQuietPicture(*this, "f3_m1_lid");
    });
    frame(49, [] {
      lockInput();
      actionSound("lid");
    });
    frame(55, [] { unlockInput(); });
    frame(56, [this] {
      stop();
      armDecor(*this);  // the open box
      offerReward({"tool", Item::Tool, &M::tool_taken});
    });
  }
};

// The box with the token board on its lid: the solved board opens it.
class TokenBoardBox : public GameClip {
 public:
  explicit TokenBoardBox(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      if (!holdOr(&M::movedone, "a3")) armQuietPicture(*this, "f1_m8_lid");
    });
    frame(2, [] {
      lockInput();
      actionSound("lid");
    });
    frame(12, [] { unlockInput(); });
    frame(13, [this] {
      stop();
      armDecor(*this);  // the open box
      offerReward({"key2", Item::Key2, &M::key2_taken});
    });
  }
};

const bool kRegistered = [] {
  for (const HotspotRow& r : kHotspots) registerGameClip<Hotspot>(r.cls, &r);
  for (const PickupRow& r : kPickups) registerGameClip<Pickup>(r.cls, &r);
  for (const InnerViewRow& r : kInnerViews) registerGameClip<InnerViewHost>(r.cls, &r);
  registerGameClip<KnifeCabinet>("Symbol15copy2_148");
  registerGameClip<BatteryDrawer>("fnSymbol9_472");
  registerGameClip<HallClock>("hiSymbol17_386");
  registerGameClip<Curtain>("Symbol153_146");
  registerGameClip<PlasterWall>("vbztSymbol6_589");
  registerGameClip<MusicBox>("vhiSymbol2_485");
  registerGameClip<TokenBoardBox>("hiSymbol20_429");
  return true;
}();

}  // namespace

std::span<const HotspotRow> hotspotRows() { return kHotspots; }
std::span<const PickupRow> pickupRows() { return kPickups; }
std::span<const InnerViewRow> innerViewRows() { return kInnerViews; }

}  // namespace fh
