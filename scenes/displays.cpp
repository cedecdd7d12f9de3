// Clips that take no input: the room views' state displays, which mirror
// what has happened in a close-up, and the moths round the hall's lantern,
// which settle once the spray has been used.
#include "scenes/displays.h"

#include "scenes/answers.h"
#include "shell/my_var.h"
#include "shell/room_looks.h"

namespace fh {

namespace {

using M = MyVar;

// Frame 1: the unsolved look, held until `solved`, then frame 3, the solved
// look, where `child` is hidden once its object has been taken. (Left to play
// on, these clips would pass their solved frame while still unsolved.)
const StateDisplayRow kStateDisplays[] = {
    {"bh__Symbol1_555", &M::puzzle2, "paper", &M::paper_taken},
    {"bh__Symbol3_565", &M::crowbar_hit, "spary", &M::spary_taken},
    {"fnSymbol1_448", &M::click6},
    {"fnSymbol4_569", &M::shape_hit, "star2", &M::star2_taken},
    {"fnSymbol6_455", &M::countclick, "finalkey", &M::finalkey_taken},
    {"hiSymbol16_385", &M::click3},
    {"hiSymbol19_428", &M::movedone, "key2", &M::key2_taken},
    {"hiSymbol1_315", &M::num362},
    {"hiSymbol8_329", &M::puzzle1, "crowbar", &M::crowbar_taken},
    {"vbztSymbol7_591", &M::knife1_hit, "towels", &M::towels_taken},
    {"vhiSymbol1_479", &M::notdone, "tool", &M::tool_taken},
    {"vhiSymbol3_500", &M::puzzle4, "tupe", &M::tupe_taken},
    {"vhiSymbol5_530", &M::key3_hit, "broom1", &M::broom1_taken},
    {"vhiSymbol7_532", &M::click7, "star3", &M::star3_taken},
    {"vbztSymbol5_584", &M::puzzle4, "star4", &M::star4_taken},
    {"Symbol6copy3_127", &M::stone2_hit, "book", &M::book_taken},
    {"Symbol1copy8_114", &M::leafdone, "chain", &M::chain_taken},
    // The parlour's safe stands open once its lock is solved, the padlock inside until taken.
    {"main_safe_look", &M::num1836, "lock", &M::lock_taken},
    // The kitchen's pantry cupboard, open once the glue has mended its latch, the battery inside until taken.
    {"f6_pantry_look", &M::tupe_hit, "battery", &M::battery_taken},
    // The study's drawer: the false bottom sprung up once the movement has its battery, the spanner on the felt until taken.
    {"f2_drawer_spanner_look", &M::battery_hit, "spanner", &M::spanner_taken},
    // The hall's acorn board, swung open once its taps are done, the carved star on the felt until taken.
    {"f1_panel_look", &M::hidden, "shape", &M::shape_taken},
    // The glint under the hall bench, until the broom sweeps the top out; the top on the floor until taken.
    {"f1_bench_look", &M::top_hit, "top", &M::top_taken},
};

// One picture shown or hidden by a flag.
const DetailDisplayRow kDetailDisplays[] = {
    {"hiSymbol12_341", "key1", &M::key1_taken, false},
    {"hiSymbol14_382", "dd", &M::towel_hit, true},
    {"vbztSymbol1_576", "dd", &M::tool_hit, true},
    // The room views show what was taken or switched on in their close-ups.
    {"f1_oilcan_look", "gan", &M::gan_taken, false},
    {"f2_lamp_look", "lit", &M::click11, true},
    {"f2_lamp_light", "lit", &M::click11, true},
    {"f2_drawer_look", "open", &M::click5, true},
    {"f2_knife_look", "knife", &M::knife1_taken, false},
    {"f6_cupboard_look", "open", &M::click12, true},
    {"main_cabinet_knife_look", "knife", &M::knife_taken, false},
    {"main_cabinet_glass_look", "glass", &M::stone1_hit, false},
    {"main_cabinet_broken_look", "broken", &M::stone1_hit, true},
};

// The moths: each loops until the spray has been used, then settles on its own
// frame the next time it gets there.
const AmbientRow kAmbient[] = {
    {"ghSymbol1_345", 132}, {"ghbbhjo_348", 127},  {"ghSymbol2_349", 58},  {"ghSymbol3_350", 97},
    {"ghSymbol4_351", 78},  {"ghSymbol5_352", 36},  {"ghSymbol6_353", 88},  {"ghSymbol7_354", 115},
    {"ghSymbol8_355", 44},  {"ghSymbol9_356", 83},  {"ghSymbol10_357", 55}, {"ghSymbol11_358", 45},
    {"ghSymbol12_359", 66}, {"ghSymbol13_360", 51}, {"ghSymbol15_362", 95}, {"ghSymbol10copy_376", 1},
};

class StateDisplay : public GameClip {
 public:
  StateDisplay(const std::string& cls, const StateDisplayRow* row) : GameClip(cls), row_(*row) {
    setMouseEnabled(true);
    frame(1, [this] {
      before();
      holdOr(row_.solved, 3);
    });
    frame(3, [this] {
      stop();
      armDecor(*this);  // the solved look says its line once its spot opens nothing
      if (row_.child) showIf(row_.child, !*row_.taken);
    });
  }

 protected:
  // What the unsolved look shows of the progress so far.
  virtual void before() {}
  const StateDisplayRow& row_;
};

// The star box in the study: the stars placed so far glint in their slots.
class StarBoxView : public StateDisplay {
 public:
  using StateDisplay::StateDisplay;
  void before() override {
    const bool placed[] = {M::star1_hit, M::star2_hit, M::star3_hit, M::star4_hit};
    for (int k = 0; k < 4; ++k) showIf("d" + std::to_string(k + 1), placed[k]);
  }
};

// The music box: the top stands on its spindle once it has been set there.
class MusicBoxView : public StateDisplay {
 public:
  using StateDisplay::StateDisplay;
  void before() override {
    if (M::brooms_hit) need("mm").gotoAndStop(2);
  }
};

// The kitchen wall: plaster, then the cover plate with the painted hint, then
// the open niche.
class PlasterWallView : public StateDisplay {
 public:
  using StateDisplay::StateDisplay;
  void before() override {
    if (M::puzzle4) return;
    need("dd").setVisible(!M::hammer_hit);
    need("dd1/tt").setAlpha(M::hammer_hit ? 1 : 0);
    need("dd1").setVisible(!M::tool1_hit);
    need("ss").setVisible(M::tool1_hit);
  }
};

class DetailDisplay : public GameClip {
 public:
  DetailDisplay(const std::string& cls, const DetailDisplayRow* row) : GameClip(cls) {
    frame(1, [this, row] {
      stop();
      armDecor(*this);
      showIf(row->child, *row->flag == row->showWhenSet);
    });
  }
};

// The study's lamp light over the whole room: it lies under the close-up, so
// it looks at the chain on every frame and is right the moment the close-up
// is left.
class LampLight : public GameClip {
 public:
  LampLight(const std::string& cls, const DetailDisplayRow* row) : GameClip(cls) {
    // Light takes no taps: the room beneath it answers them.
    setMouseEnabled(false);
    setMouseChildren(false);
    for (int f = 1; f <= 2; ++f) frame(f, [this, row] { showIf(row->child, *row->flag); });
  }
};

// The parlour's curtain as the player left it in the close-up.
class CurtainLook : public GameClip {
 public:
  explicit CurtainLook(const std::string& cls) : GameClip(cls) {
    frame(1, [this] {
      stop();
      if (roomLooks().curtainOpen) gotoAndStop(2);
    });
    frame(2, [this] { stop(); });
  }
};

class AmbientClip : public GameClip {
 public:
  AmbientClip(const std::string& cls, const AmbientRow* row) : GameClip(cls) {
    // A tap on a moth reaches the lantern or the logs behind it.
    setMouseEnabled(false);
    setMouseChildren(false);
    frame(row->rest, [this] {
      if (M::spary_hit) stop();
    });
  }
};

const bool kRegistered = [] {
  for (const StateDisplayRow& r : kStateDisplays) {
    const std::string cls = r.cls;
    if (cls == "fnSymbol6_455")
      registerGameClip<StarBoxView>(cls, &r);
    else if (cls == "vhiSymbol1_479")
      registerGameClip<MusicBoxView>(cls, &r);
    else if (cls == "vbztSymbol5_584")
      registerGameClip<PlasterWallView>(cls, &r);
    else
      registerGameClip<StateDisplay>(cls, &r);
  }
  for (const DetailDisplayRow& r : kDetailDisplays) {
    if (std::string_view(r.cls) == "f2_lamp_light")
      registerGameClip<LampLight>(r.cls, &r);
    else
      registerGameClip<DetailDisplay>(r.cls, &r);
  }
  registerGameClip<CurtainLook>("main_curtain_look");
  for (const AmbientRow& r : kAmbient) registerGameClip<AmbientClip>(r.cls, &r);
  registerGameClip<RotationTile>("Symbol2_332");
  return true;
}();

}  // namespace

RotationTile::RotationTile(const std::string& cls) : GameClip(cls) {
  for (int f = 1; f <= 3; ++f) frame(f, [this, f] { val = f; });
}

std::span<const StateDisplayRow> stateDisplayRows() { return kStateDisplays; }
std::span<const DetailDisplayRow> detailDisplayRows() { return kDetailDisplays; }
std::span<const AmbientRow> ambientRows() { return kAmbient; }

}  // namespace fh
