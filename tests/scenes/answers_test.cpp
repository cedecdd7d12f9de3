// Answers to taps: a wrong item shakes its target and knocks softly, a
// locked thing rattles and hints, the decor says its line, an item is put
// down on the bar. None of it changes the game, and with the player's
// answers switched off the house is silent again.
#include <gtest/gtest.h>

#include <sstream>
#include <nlohmann/json.hpp>

#include "app/script_driver.h"
#include "engine/stage.h"
#include "scenes/answers.h"
#include "scenes/hotspots.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"
#include "shell/sound_library.h"
#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

// What must be done before a quiet target shows, for the targets that are
// not in view in a fresh house.
struct Before {
  const char* cls;
  const char* child;
  std::vector<Flag> flags;  // what must be done before the target shows
  const char* open = nullptr;  // a tap that brings it into view, if one is needed
  const char* plays = nullptr;  // the game's own sound the tap makes, if any
};
const Before kBefore[] = {
    {"vbztSymbol6_589", "w1", {&MyVar::hammer_hit, &MyVar::num1836}},
    {"vhiSymbol2_485", "f3_m1_lid", {&MyVar::brooms_hit}},
    {"Symbol15copy2_148", "w1", {&MyVar::stone1_hit}},
    {"hiSymbol17_386", "w2", {&MyVar::click3, &MyVar::click4}},
    {"fnSymbol9_472", "w2", {&MyVar::click5}},
    {"Symbol32_464", "pp", {}, "fnSymbol7_460/w2", "numtext"},  // the star box, inside the desk box
    {"Symbol3copy7_558", "w2", {}, "bh__Symbol2_556/w2"},  // the spanner plate, behind its cover
    {"Symbol3copy7_558", "ar_sp_gear", {}, "bh__Symbol2_556/w2"},
    {"Symbol3copy7_558", "ar_dial_20", {}, "bh__Symbol2_556/w2"},
};

class Answers : public HouseTest {
 protected:
  // The first point of the target, row by row, that a tap reaches.
  std::optional<Point> firstTapPoint(const Clip& target) {
    const Rect b = globalBounds(target);
    for (double y = b.y + 2; y < b.y + b.h; y += 4)
      for (double x = b.x + 2; x < b.x + b.w; x += 4)
        for (Clip* h = game.rt.stage().hitTest({x, y}); h; h = h->parent())
          if (h == &target) return Point{x, y};
    return std::nullopt;
  }
  void SetUp() override {
    HouseTest::SetUp();
    // The house's action sounds are heard by name, whether or not the sound
    // library has made them yet.
    std::vector<std::string> names = soundNames();
    for (const char* n : {"refuse", "locked", "door_open", "hatch", "front_door", "glass", "stone_hit",
                          "spray", "chain", "lid", "unlock", "put_down"})
      names.push_back(n);
    game.rt.setSoundOutput(std::make_unique<SilentSound>(names));
  }
  // Everything a tap could change: every field of the game, the bar, the
  // selection and the input lock.
  std::string state() {
    std::ostringstream s;
#define FH_DUMP(type, name, def) s << #name << '=' << MyVar::name << ' ';
    FH_MYVAR_ALL(FH_DUMP)
#undef FH_DUMP
    for (int id : root().array) s << id << (root().icon(id)->currentFrame() == 2 ? "* " : " ");
    s << locked();
    return s.str();
  }
  void answers(bool on) { setPlayerPrefs(PlayerPrefs{on}); }
  // Does what must be done before the target `child` of `cls` shows
  // (kBefore), enters its close-up and opens what hides it. False (and a
  // failure) when the class is in no close-up.
  bool arriveAt(const std::string& cls, const std::string& child) {
    for (const Before& b : kBefore)
      if (cls == b.cls && child == b.child)
        for (Flag f : b.flags) *f = true;
    const std::optional<Place> where = whereIs(cls);
    EXPECT_TRUE(where.has_value()) << cls;
    if (!where) return false;
    enter(*where);
    for (const Before& b : kBefore)
      if (b.open && cls == b.cls && child == b.child)
        ok(std::string("tap ") + b.open + "\nwait 500\n");
    return true;
  }

  static Place placeOf(const DecorRow& r) {
    for (const SceneRow& s : sceneRows()) {
      if (r.cls == std::string(s.controller)) return {s.label, 0};
      for (int k = 1; k <= int(s.spots.size()); ++k)
        if (r.cls == spotClass(s, k)) return {s.label, k};
    }
    // A clip inside a close-up.
    const std::optional<Place> p = whereIs(r.cls);
    if (!p) ADD_FAILURE() << r.cls << " is in no room or close-up";
    return p.value_or(Place{});
  }
};

// A wrong item on a use target, on a lock and on a target that takes no
// items: the target shakes and knocks, nothing else happens; with the answers
// off not even that.
TEST_F(Answers, AWrongItemIsRefusedAndChangesNothing) {
  struct Case {
    Place where;
    const char* cls;
    const char* target;
    int wrong;
  };
  const Case cases[] = {
      {{"main", 3}, "Symbol15copy2_148", "w2", 6},  // the stone's glass, with the hammer
      {{"main", 7}, "Symbol18copy3_157", "w2", 2},  // door 3's padlock, with the stone
      {{"main", 6}, "Symbol7copy3_128", "w2", 6},   // a stone target, with the hammer
      {{"f1", 2}, "hiSymbol22_442", "w2", 6},       // the front door
      {{"main", 1}, "Symbol16copy2_132", "w2", 6},  // door 1 opens by hand: the hammer is not used
  };
  for (bool on : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.cls) + (on ? " answers on" : " answers off"));
      MyVar::reset_fun();
      root().array.clear();
      answers(on);
      enter(c.where);
      give(c.wrong);
      select(c.wrong);
      played();
      const std::string before = state();
      const ClipRef target = live(c.cls)->findChild(c.target)->ref();
      const bool opensByHand = std::string(c.cls) == "Symbol16copy2_132";
      const char* heard = !on ? "-" : opensByHand ? "refuse,door_open" : "refuse";
      ok(std::string("tap ") + c.cls + "/" + c.target + "\nwait 40\nexpect played == " + heard + "\n");
      if (!opensByHand) {
        EXPECT_EQ(state(), before);
      }
      EXPECT_TRUE(held(c.wrong));
      // The door's leaf is gone with the frame it lived on; the others shake in place.
      if (Clip* t = target.get()) {
        EXPECT_EQ(t->nudge() != 0.0, on);
      }
      settle(1500);
    }
  }
}

// An item held against a thing that only decorates: its line and the
// refusal's knock, nothing else; with the answers off, nothing at all.
TEST_F(Answers, AnItemOnDecorKnocksAndSaysItsLine) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "answers on" : "answers off");
    MyVar::reset_fun();
    root().array.clear();
    answers(on);
    enter("f6");
    give(2);  // the stone, against the kitchen's walnut bowl
    select(2);
    played();
    const std::string before = state();
    ok(std::string("tapxy 560 309\nwait 40\nexpect played == ") + (on ? "refuse" : "-") + "\n");
    EXPECT_EQ(captionShowing(), on ? "A bowl of walnuts, kept for a long winter evening." : "");
    EXPECT_EQ(state(), before);
    settle(2500);
  }
}

// The desk's things answer at their middle whether the lamp over them is
// dark or lit (its glow is only light): a line, if not always their own
// (the lamp and the knife have lines of their own where they lie over them).
TEST_F(Answers, TheDeskAnswersUnderTheLitLamp) {
  for (bool lit : {false, true}) {
    for (const DecorRow& r : decorRows()) {
      if (std::string(r.cls) != "f2_m1" || std::string(r.art) != "f2_cu_m1") continue;
      SCOPED_TRACE(std::string(r.line) + (lit ? " (lamp lit)" : " (lamp dark)"));
      MyVar::reset_fun();
      MyVar::click11 = lit;
      enter("f2", 1);
      hideCaption();
      ok("tapxy " + std::to_string(r.area.x + r.area.w / 2) + " " +
         std::to_string(r.area.y + r.area.h / 2));
      EXPECT_NE(captionShowing(), "");
    }
  }
}

// Before the spanner, every plate of the cellar's ring, the dial and the gear
// say the works are held; nothing moves.
TEST_F(Answers, TheHeldSpannerPlateAnswersOnEveryPart) {
  enter("f5", 1);
  ok("tap bh__Symbol2_556/w2\nwait 500\n");
  Clip* plate = live("Symbol3copy7_558");
  ASSERT_NE(plate, nullptr);
  const std::string before = state();
  for (int i = 0; i <= 12; ++i) {
    SCOPED_TRACE(i);
    hideCaption();
    const Point p = i ? plate->child("m" + std::to_string(i)).localToGlobal({0, 0})
                      : plate->localToGlobal({-36, 0});
    ok("tapxy " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 20\n");
    EXPECT_NE(captionShowing().find("hex nut"), std::string::npos) << captionShowing();
  }
  EXPECT_EQ(state(), before);
}

// Locks with nothing selected: their own sound, a rattle and a hint.
TEST_F(Answers, ALockedThingRattlesAndHints) {
  struct Case {
    Place where;
    const char* tap;  // a script target
  };
  const Case cases[] = {
      {{"main", 7}, "Symbol18copy3_157/w2"},  // door 3's padlock
      {{"f4", 1}, "Symbol4copy5_549/w2"},     // door 5's padlock
      {{"f1", 2}, "hiSymbol22_442/w2"},       // the front door
      {{"f3", 3}, "vhiSymbol6_531/w2"},       // the wardrobe
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    enter(c.where);
    played();
    const std::string before = state();
    ok(std::string("tap ") + c.tap + "\nwait 20\nexpect played == locked\n");
    EXPECT_EQ(state(), before);
    EXPECT_EQ(captionShowing().rfind("Locked.", 0), 0u) << captionShowing();
    hideCaption();
  }
  // A safe with its combination lock says so too, and its line ends once it is open.
  enter("main", 2);
  ok("tapxy 626 250\nwait 20\nexpect played == locked\n"
     "expect text:root/caption_line/words == \"Locked. Four brass wheels; the numbers must be written somewhere in the house.\"\n");
  MyVar::num1836 = true;
  hideCaption();
  enter("main", 2);
  ok("tapxy 626 250\nwait 20\nexpect played == -\n");
  EXPECT_EQ(captionShowing(), "");
}

// Every quiet target (a child by name or a picture) is where its row says and
// says its line when tapped with nothing selected.
TEST_F(Answers, EveryQuietTargetSaysItsLine) {
  const auto& before = kBefore;
  for (const QuietTargetRow& r : quietTargetRows()) {
    SCOPED_TRACE(std::string(r.cls) + " " + r.child);
    MyVar::reset_fun();
    if (!arriveAt(r.cls, r.child)) return;
    hideCaption();
    played();
    auto* owner = dynamic_cast<GameClip*>(live(r.cls));
    ASSERT_NE(owner, nullptr);
    Clip* target = owner->findChild(r.child);
    if (!target) target = owner->byArt(r.child);
    ASSERT_NE(target, nullptr);
    const std::optional<Point> at = firstTapPoint(*target);
    ASSERT_TRUE(at.has_value()) << "covered everywhere";
    std::ostringstream tap;
    const char* sound = r.sound ? r.sound : "-";
    for (const Before& e : before)
      if (e.plays && std::string(e.cls) == r.cls && std::string(e.child) == r.child) sound = e.plays;
    tap << "tapxy " << at->x << ' ' << at->y << "\nwait 20\nexpect played == " << sound << '\n';
    const std::string state0 = state();
    ok(tap.str());
    EXPECT_EQ(captionShowing(), r.line);
    EXPECT_EQ(state(), state0);
  }
  // Every target of the hotspot table that waits for an item has its line.
  for (const HotspotRow& h : hotspotRows()) {
    if (h.use == UseKind::Click) continue;
    bool found = false;
    for (const QuietTargetRow& r : quietTargetRows())
      found = found || (std::string(r.cls) == h.cls && std::string(r.child) == "w2");
    EXPECT_TRUE(found) << h.cls << " says nothing when tapped empty-handed";
  }
}

// The stone's three targets are the steps players never guess: empty-handed
// or with the wrong thing, each says something thrown might do it; with the
// answers off they say nothing, and nothing changes either way.
TEST_F(Answers, TheStoneTargetsHintAtAThrow) {
  const char* targets[] = {"Symbol15copy2_148", "Symbol7copy3_128", "vhiSymbol10_538"};
  for (bool on : {true, false}) {
    for (const char* cls : targets) {
      for (int heldItem : {0, 6}) {  // nothing, the hammer
        SCOPED_TRACE(std::string(cls) + (heldItem ? " with the hammer" : " empty-handed") + (on ? "" : " answers off"));
        MyVar::reset_fun();
        root().array.clear();
        answers(on);
        const std::optional<Place> where = whereIs(cls);
        ASSERT_TRUE(where.has_value());
        enter(*where);
        if (heldItem) {
          give(heldItem);
          select(heldItem);
        }
        hideCaption();
        const std::string before = state();
        ok(std::string("tap ") + cls + "/w2\nwait 20\n");
        if (on) {
          EXPECT_NE(captionShowing().find("Something thrown might"), std::string::npos) << captionShowing();
        } else {
          EXPECT_EQ(captionShowing(), "");
        }
        EXPECT_EQ(state(), before);
        settle(1500);
      }
    }
  }
}

// A drawn lock that waits for something elsewhere says what it waits for to
// an item held against it too, not only to an empty hand.
TEST_F(Answers, AWaitingLockTellsAHeldItemWhatItWaitsFor) {
  MyVar::hammer_hit = true;  // the plaster is off: the plate and its screws show
  enter("f6", 2);
  give(27);
  select(27);
  played();
  const std::string before = state();
  ok("tapxy 632 188\nwait 40\nexpect played == refuse\n");
  EXPECT_NE(captionShowing().find("has a lock to open first"), std::string::npos) << captionShowing();
  EXPECT_EQ(state(), before);
}

// Uses whose result nothing on screen explains say what happened: winding
// the clock gives nothing but the ticking, the towels go with the attic's
// ice, a padlock opens a padlock with the key left in it, the desk lamp
// lights the star box's pips. Only with the answers on; the use is the
// same either way.
TEST_F(Answers, UsesThatShowLittleSayWhatHappened) {
  struct Case {
    Place where;
    std::vector<Flag> before;
    int item;
    const char* cls;
    Flag done;
    const char* said;
  };
  const Case cases[] = {
      {{"f1", 2},
       {&MyVar::click3, &MyVar::click4},
       15,
       "hiSymbol17_386",
       &MyVar::key2_hit,
       "winding"},
      {{"f1", 5}, {&MyVar::chain_hit}, 17, "hiSymbol7_327", &MyVar::cloth_hit, "cloth comes free"},
      // The lamp the star box waits for.
      {{"f2", 1}, {}, 0, "Symbol20copy_186", &MyVar::click11, "star box's pips"},
      // A padlock for a padlock: the key left in it.
      {{"main", 7}, {}, 1, "Symbol18copy3_157", &MyVar::lock_hit, "key left in the iron padlock"},
      {{"f4", 1}, {}, 28, "Symbol4copy5_549", &MyVar::lock1_hit, "key left in the brass padlock"},
  };
  for (const Case& c : cases)
    for (bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.cls) + (on ? " answers on" : " answers off"));
      answers(on);
      MyVar::reset_fun();
      root().array.clear();
      for (Flag f : c.before) *f = true;
      enter(c.where);
      if (c.item) {
        give(c.item);
        select(c.item);
      }
      tap(c.cls, "w2");
      std::string said;
      for (int ms = 0; ms < 6000; ms += 100) {  // every line shown while it plays out
        settle(100);
        if (said.find(captionShowing()) == std::string::npos) said += captionShowing() + "|";
      }
      EXPECT_TRUE(*c.done);
      if (c.item) {
        EXPECT_FALSE(held(c.item));
      }
      EXPECT_EQ(said.find(c.said) != std::string::npos, on) << said;
    }
}

TEST_F(Answers, LockedThingsAreSilentWithAnswersOff) {
  answers(false);
  enter("main", 7);
  played();
  const std::string before = state();
  ok("tap Symbol18copy3_157/w2\nwait 200\nexpect played == -\n");
  EXPECT_EQ(captionShowing(), "");
  EXPECT_EQ(state(), before);
}

// Every step of the house done and every item taken, as a script.
const char* const kEverything =
    "set flag:fire_hit true\n"
    "set flag:stone1_hit true\n"
    "set flag:stone2_hit true\n"
    "set flag:stone3_hit true\n"
    "set flag:knife_hit true\n"
    "set flag:lock_hit true\n"
    "set flag:towel_hit true\n"
    "set flag:spary_hit true\n"
    "set flag:chain_hit true\n"
    "set flag:cloth_hit true\n"
    "set flag:key2_hit true\n"
    "set flag:star_hit true\n"
    "set flag:star1_hit true\n"
    "set flag:star2_hit true\n"
    "set flag:star3_hit true\n"
    "set flag:star4_hit true\n"
    "set flag:battery_hit true\n"
    "set flag:shape_hit true\n"
    "set flag:book_hit true\n"
    "set flag:key3_hit true\n"
    "set flag:brooms_hit true\n"
    "set flag:lock1_hit true\n"
    "set flag:crowbar_hit true\n"
    "set flag:knife1_hit true\n"
    "set flag:tool_hit true\n"
    "set flag:tupe_hit true\n"
    "set flag:hammer_hit true\n"
    "set flag:tool1_hit true\n"
    "set flag:spanner_hit true\n"
    "set flag:top_hit true\n"
    "set flag:click1 true\n"
    "set flag:click2 true\n"
    "set flag:click3 true\n"
    "set flag:click4 true\n"
    "set flag:click5 true\n"
    "set flag:click6 true\n"
    "set flag:click7 true\n"
    "set flag:click8 true\n"
    "set flag:click9 true\n"
    "set flag:click10 true\n"
    "set flag:click11 true\n"
    "set flag:click12 true\n"
    "set flag:num1836 true\n"
    "set flag:leafdone true\n"
    "set flag:wheeldone true\n"
    "set flag:puzzle1 true\n"
    "set flag:num362 true\n"
    "set flag:movedone true\n"
    "set flag:countclick true\n"
    "set flag:swap true\n"
    "set flag:notdone true\n"
    "set flag:puzzle2 true\n"
    "set flag:puzzle3 true\n"
    "set flag:puzzle4 true\n"
    "set flag:hidden true\n"
    "set flag:hint1 true\n"
    "set flag:hint2 true\n"
    "set flag:fire_taken true\n"
    "set flag:lock_taken true\n"
    "set flag:knife_taken true\n"
    "set flag:hammer_taken true\n"
    "set flag:chain_taken true\n"
    "set flag:book_taken true\n"
    "set flag:key_taken true\n"
    "set flag:crowbar_taken true\n"
    "set flag:cloth_taken true\n"
    "set flag:gan_taken true\n"
    "set flag:star1_taken true\n"
    "set flag:key2_taken true\n"
    "set flag:key1_taken true\n"
    "set flag:finalkey_taken true\n"
    "set flag:spanner_taken true\n"
    "set flag:star2_taken true\n"
    "set flag:book1_taken true\n"
    "set flag:broom1_taken true\n"
    "set flag:tool_taken true\n"
    "set flag:star3_taken true\n"
    "set flag:paper_taken true\n"
    "set flag:stick_taken true\n"
    "set flag:spary_taken true\n"
    "set flag:towels_taken true\n"
    "set flag:stone_taken true\n"
    "set flag:battery_taken true\n"
    "set flag:star4_taken true\n"
    "set flag:tupe_taken true\n"
    "set flag:shape_taken true\n"
    "set flag:paper2_taken true\n"
    "set flag:lock1_taken true\n"
    "set flag:top_taken true\n"
    "set flag:knife1_taken true\n";

// Every decor row says its line where it is drawn, as a new game finds the house
// (or, for the rows of what a done step leaves, as the house is once it is done).
TEST_F(Answers, EveryDecorRowSaysItsLine) {
  // What must be done, or opened, before a row's picture shows.
  struct Before {
    const char* cls;
    const char* art;  // nullptr: every picture of the class
    std::vector<Flag> flags;
    const char* open = nullptr;  // a script line opening the view
    bool everything = false;     // the whole house done and every item taken
    bool inRoom = false;         // the row is the look of a spot, seen from its room
    const char* label =
        nullptr;  // the room the row is seen in, when not the first that has the clip
    const char* line = nullptr;  // only the row saying this
  };
  const Before needs[] = {
      {"vbztSymbol6_589", nullptr, {&MyVar::hammer_hit}},         // the plate behind the plaster
      {"Symbol3copy3_124", "lk_safe_inside", {&MyVar::num1836}},  // the open safe
      {"f6_m4", nullptr, {&MyVar::click10}},                      // the flour bin, lid up
      {"f6_m3", nullptr, {&MyVar::tupe_hit}},                     // the larder, open
      {"f5_m1", nullptr, {&MyVar::puzzle2}},                      // the tool cabinet, open
      {"hiSymbol2_316", nullptr, {&MyVar::num362}},               // the green cabinet, open
      {"f1_m4", nullptr, {&MyVar::spary_hit}},  // the lantern, once the moths are gone
      {"f6_pathbox", nullptr, {&MyVar::click12}, "tap f6_pathbox/w2"},
      {"Symbol2copy2_431", nullptr, {&MyVar::click12}, "tap f6_pathbox/w2"},
      {"Symbol2copy3_436", nullptr, {}, "tap f3_pathbox/w2"},
      // What the rooms show once their close-ups have nothing more to give.
      {"Symbol6copy3_127", nullptr, {}, nullptr, true, true},
      {"main_cabinet_broken_look", nullptr, {}, nullptr, true, true},
      {"Symbol1copy8_114", nullptr, {}, nullptr, true, true},
      {"main_safe_look", nullptr, {}, nullptr, true, true},
      {"main_curtain_look", nullptr, {}, nullptr, true, true},
      {"hiSymbol14_382", nullptr, {}, nullptr, true, true},
      {"hiSymbol8_329", nullptr, {}, nullptr, true, true},
      {"f1_panel_look", nullptr, {}, nullptr, true, true},
      {"hiSymbol1_315", nullptr, {}, nullptr, true, true},
      {"hiSymbol19_428", nullptr, {}, nullptr, true, true},
      {"hiSymbol5_324", nullptr, {}, nullptr, true, true},
      {"fnSymbol1_448", nullptr, {}, nullptr, true, true},
      {"f2_lamp_look", nullptr, {}, nullptr, true, true},
      {"fnSymbol6_455", nullptr, {}, nullptr, true, true},
      {"f2_drawer_look", nullptr, {}, nullptr, true, true},
      {"f2_drawer_spanner_look", nullptr, {}, nullptr, true, true},
      {"fnSymbol4_569", nullptr, {}, nullptr, true, true},
      {"vhiSymbol1_479", nullptr, {}, nullptr, true, true},
      {"vhiSymbol7_532", nullptr, {}, nullptr, true, true},
      {"vhiSymbol5_530", nullptr, {}, nullptr, true, true},
      {"vhiSymbol3_500", nullptr, {}, nullptr, true, true},
      {"bh__Symbol1_555", nullptr, {}, nullptr, true, true},
      {"bh__Symbol3_565", nullptr, {}, nullptr, true, true},
      {"f6_pantry_look", nullptr, {}, nullptr, true, true},
      {"f6_cupboard_look", nullptr, {}, nullptr, true, true},
      {"vbztSymbol7_591", nullptr, {}, nullptr, true, true},
      {"vbztSymbol5_584", nullptr, {}, nullptr, true, true},
      {"f1_m4", "f1_m4_lantern", {}, nullptr, true, true},
      {"f1_m6", "f1_m6_shelf", {}, nullptr, true, true},
      {"f1_m9", "f1_m9_mirror", {}, nullptr, true, true},
      {"f1_m3", "f1_m3_panel", {}, nullptr, true, true},
      {"f1_m8", "f1_m8_table", {}, nullptr, true, true},
      {"f2_m1", "f2_m1_desk", {}, nullptr, true, true},
      {"f2_m2", "f2_m2_chest", {}, nullptr, true, true},
      {"f3_m5", "f3_m5_window", {}, nullptr, true, true},
      {"f6_m4", "f6_m4_look", {}, nullptr, true, true},
      {"f6_m5", "f6_m5_look", {}, nullptr, true, true},
      // The close-ups once done and emptied.
      {"Symbol3copy3_124", "lk_safe_inside", {}, nullptr, true},
      {"Symbol3copy3_124", "lk_safe_door_back", {}, nullptr, true},
      {"Symbol15copy2_148", nullptr, {}, nullptr, true},
      {"Symbol8copy2_115", "lk_chest_lid_under", {}, nullptr, true},
      {"Symbol8copy2_115", "lk_chest_open", {}, nullptr, true},
      {"Symbol7copy3_128", nullptr, {}, nullptr, true},
      {"Symbol18copy3_157", "ar_wheel_face", {}, nullptr, true},
      {"hiSymbol17_386", nullptr, {}, nullptr, true},
      {"hiSymbol9_330", nullptr, {}, nullptr, true},
      {"fnSymbol9_472", "f2_m2_fb_up", {}, nullptr, true},
      {"fnSymbol9_472", "f2_m2_compartment", {}, nullptr, true},
      {"fnSymbol5_570", "fnstar_niche", {}, nullptr, true},
      {"vhiSymbol2_485", "f3_m1_inside", {}, nullptr, true},
      {"vhiSymbol2_485", "f3_m1_lid_open", {}, nullptr, true},
      {"vhiSymbol2_485", "f3_m1_dial_glow", {}, nullptr, true},
      {"vhiSymbol6_531", "f3_m3_door_open", {}, nullptr, true},
      {"Symbol153_146", "main_cu_curtain", {&MyVar::knife_taken}},
      {"Symbol153_146", "main_cu_curtain_open", {}, "tap Symbol153_146/cc"},
      {"fnSymbol9_472", "f2_m2_mech", {&MyVar::click5}},  // the open drawer, its cradle empty
      {"fnSymbol5_570", "glow_burst", {}, nullptr, true},
      {"Symbol98_396", nullptr, {}, nullptr, true},               // the acorn board, open
      {"hiSymbol2_316", "lk_cabinet_inside", {}, nullptr, true},  // the green cabinet, emptied
      {"hiSymbol13_343", nullptr, {}, nullptr, true},             // the key taken from its hook
      {"hiSymbol20_429", nullptr, {}, nullptr, true},             // the token box, open
      {"hiSymbol15_384", nullptr, {}, nullptr, true},             // the mirror, wiped
      {"Symbol20copy_186", nullptr, {&MyVar::click11}},           // the lamp, lit
      {"fnSymbol7_460", "f2_m1_box_inside", {}, nullptr, true},   // the star box, open and emptied
      {"fnSymbol7_460", "glow_burst", {}, nullptr, true},
      {"fnSymbol7_460", "f2_m1_lid_open", {}, nullptr, true},
      {"vhiSymbol8_533", nullptr, {}, nullptr, true},   // the headboard drawer, open
      {"vhiSymbol4_502", nullptr, {}, nullptr, true},   // the oak chest, open
      {"f5_m2", "f5_cu_m2", {}, nullptr, true},         // the crate, its lid off
      {"vbztSymbol8_592", nullptr, {}, nullptr, true},  // the rope cut, the towels taken
      {"vbztSymbol10_596", "f6_m3_door_open", {}, nullptr, true},
      {"vbztSymbol4_580", nullptr, {}, nullptr, true},       // the flour bin, open
      {"vbztSymbol2_578", "f6_m5_band", {}, nullptr, true},  // the mangle, oiled
      {"vbztSymbol2_578", "f6_m5_axle_oiled", {}, nullptr, true},
      {"vbztSymbol2_578", "f6_m5_glint", {}, nullptr, true},
      {"vbztSymbol2_578",
       "f6_m5_wheel",
       {},
       nullptr,
       true,
       false,
       nullptr,
       "A spoked iron wheel on a freshly oiled axle."},
      {"Symbol22copy_187", nullptr, {}, nullptr, true},  // the cupboard on the mangle, open
      {"vhiSymbol2_485", "f3_top", {}, nullptr, true},   // the music box, open
      {"fnSymbol4_569",
       "fnstar_room_open",
       {},
       nullptr,
       true,
       true,
       "f5",
       "An empty square niche in the iron-bound panel."},
      {"vbztSymbol6_589",
       "f6_m2_rim",
       {},
       nullptr,
       true,
       false,
       nullptr,
       "Plaster knocked away from the bricks: a painted panel and a square niche."},  // the wall
                                                                                      // laid bare
      {"f6_m2",
       "f6_cu_m2",
       {},
       nullptr,
       true,
       false,
       nullptr,
       "Old red bricks, warm from the range behind them."},
      {"f1_m8", "f1_cu_m8", {}, nullptr, true},
      {"f1_m5",
       "f1_cu_m5",
       {&MyVar::cloth_hit, &MyVar::cloth_taken}},  // the crate, the ice and the cloth gone
      {"f1_m2", "f1_cu_m2", {}, nullptr, true},    // the clock wound and open, the bench swept
      {"f3_m3", "f3_cu_m3", {&MyVar::key3_hit}},   // the wardrobe open
      // The kitchen's recess, unscrewed while its star is still held back.
      {"vbztSymbol6_589",
       "f6_m2_rim",
       {&MyVar::hammer_hit, &MyVar::num1836, &MyVar::tool1_hit},
       nullptr,
       false,
       false,
       nullptr,
       "A star-shaped recess, empty. Something elsewhere in the house still holds its star back."},
  };
  for (const DecorRow& r : decorRows()) {
    SCOPED_TRACE(std::string(r.cls) + ": " + r.line);
    MyVar::reset_fun();
    const Before* b = nullptr;
    for (const Before& x : needs)
      if (r.cls == std::string(x.cls) && (!x.art || r.art == std::string(x.art)) &&
          (!x.line || r.line == std::string(x.line)))
        b = &x;
    if (b)
      for (Flag f : b->flags) *f = true;
    if (b && b->everything) ok(kEverything);
    Place at = placeOf(r);
    if (b && b->inRoom) at.spot = 0;
    if (b && b->label) at.label = b->label;
    enter(at);
    if (b && b->open) {
      ok(std::string(b->open) + "\nwait 300\n");
    }
    hideCaption();
    const std::string before = state();
    std::ostringstream tap;
    tap << "tapxy " << r.area.x + r.area.w / 2 << ' ' << r.area.y + r.area.h / 2 << '\n';
    ok(tap.str());
    EXPECT_EQ(captionShowing(), r.line);
    EXPECT_EQ(state(), before);
  }
  answers(false);
  const DecorRow& r = decorRows().front();
  enter(placeOf(r));
  hideCaption();
  std::ostringstream tap;
  tap << "tapxy " << r.area.x + r.area.w / 2 << ' ' << r.area.y + r.area.h / 2 << "\nexpect played == -\n";
  ok(tap.str());
  EXPECT_EQ(captionShowing(), "");
}

// The decor lies beneath everything armed: in every room and every close-up
// a tap at the centre of an armed clip reaches an armed clip, never a decor
// picture.
TEST_F(Answers, DecorNeverTakesATapFromAnArmedClip) {
  std::vector<ClipRef> armed;
  std::function<void(Clip&)> collect = [&](Clip& c) {
    if (!c.visible()) return;
    if (c.buttonMode() && c.mouseEnabled()) armed.push_back(c.ref());
    for (size_t i = 0; i < c.numChildren(); ++i) collect(*c.childAt(i));
  };
  for (const SceneRow& s : sceneRows()) {
    for (int k = 0; k <= int(s.spots.size()); ++k) {
      SCOPED_TRACE(std::string(s.label) + " spot " + std::to_string(k));
      enter(s.label, k);
      armed.clear();
      // A close-up covers the room view: what is armed there is its own.
      if (k == 0) {
        collect(*live(s.wrapper));
      } else {
        collect(*live(s.controller)->findChild(numbered("m", k)));
        collect(*live(s.wrapper)->findChild("Down_btn"));
      }
      EXPECT_FALSE(armed.empty());  // every view has its spots or its back button
      for (const ClipRef& ref : armed) {
        Clip* a = ref.get();
        if (!a) continue;
        const Rect b = globalBounds(*a);
        const Point centre{b.x + b.w / 2, b.y + b.h / 2};
        if (centre.x < 0 || centre.y < 0 || centre.x >= 800 || centre.y >= 480) continue;
        Clip* hit = game.rt.stage().hitTest(centre);
        bool reachesArmed = false, reachesDecor = false;
        for (Clip* h = hit; h; h = h->parent()) {
          reachesArmed = reachesArmed || h->buttonMode();
          reachesDecor = reachesDecor || h->hasListener(EventType::Click, "decor");
        }
        EXPECT_TRUE(reachesArmed && !reachesDecor)
            << a->className() << " " << a->name() << " at " << centre.x << "," << centre.y;
      }
    }
  }
}

// Putting an item down: a tap on an empty slot deselects it with a soft
// sound; with answers off the bar stays as silent as it was.
TEST_F(Answers, TappingAnEmptySlotPutsTheItemDown) {
  enter("main");
  give(6);
  select(6);
  played();
  ok("tap root/pannals/content/nn3\nexpect played == put_down\n"
     "expect frame:root/pannals/content/md6 == 1\nexpect inventory == 6\n");
  select(6);
  answers(false);
  ok("tap root/pannals/content/nn3\nexpect played == -\nexpect frame:root/pannals/content/md6 == 2\n");
}

// The menu's switch: off, the quilt says nothing; on again, it does; the
// choice is kept in the player's own store, never in the save.
TEST_F(Answers, TheMenuSwitchTurnsTheAnswersOffAndOn) {
  enter("f3");
  const char* quilt = "tapxy 590 344\n";
  ok(std::string("press root/menubtn\ntap GameMenu/answers_btn\n"
                 "expect text:GameMenu/answers_btn == \"Answers to taps: off\"\ntap GameMenu/close\n") +
     quilt);
  EXPECT_FALSE(answersOn());
  EXPECT_EQ(captionShowing(), "");
  EXPECT_FALSE(store().has("answers"));
  ok(std::string("press root/menubtn\ntap GameMenu/answers_btn\n"
                 "expect text:GameMenu/answers_btn == \"Answers to taps: on\"\ntap GameMenu/close\n") +
     quilt);
  EXPECT_TRUE(game.rt.store(kPrefsStore).read("answers")->get<bool>());
  EXPECT_EQ(captionShowing(), "A quilt, still warm from the sun that never comes.");
}

// Door 2: the knife is taken in another close-up while the room's view of the
// door stays built; leaving that close-up makes the door passable at once.
TEST_F(Answers, DoorTwoLeadsOnOnceTheKnifeCloseUpCloses) {
  MyVar::click2 = true;
  MyVar::stone1_hit = true;
  MyVar::knife_hit = true;
  enter("main", 3);
  take("Symbol15copy2_148", "knife");
  ASSERT_TRUE(MyVar::knife_taken);
  ok("tap Symbol265_112/Down_btn\nwait 100\n");
  ok("tap Symbol12copy2_139/mm\nwait 100\nexpect label:root == f6\n");
}

// The near misses: each row's item, used on its target, is refused with the
// row's own line and changes nothing; with the answers off it says nothing.
// Every row names a target the house has and an item it hands out.
TEST_F(Answers, ANearMissSaysWhyThatItemWontDo) {
  for (bool on : {true, false}) {
    for (const ItemRefusalRow& r : itemRefusalRows()) {
      SCOPED_TRACE(std::string(r.cls) + "/" + r.child + " with " + itemName(r.item) + (on ? "" : " answers off"));
      ASSERT_STRNE(itemName(r.item), "");
      MyVar::reset_fun();
      root().array.clear();
      answers(on);
      if (!arriveAt(r.cls, r.child)) return;
      give(r.item);
      select(r.item);
      hideCaption();
      played();
      auto* owner = dynamic_cast<GameClip*>(live(r.cls));
      ASSERT_NE(owner, nullptr);
      Clip* target = owner->findChild(r.child);
      if (!target) target = owner->byArt(r.child);
      ASSERT_NE(target, nullptr);
      const std::optional<Point> at = firstTapPoint(*target);
      ASSERT_TRUE(at.has_value()) << "covered everywhere";
      const std::string state0 = state();
      // The game's own sound of the tap, if it makes one, then the refusal's.
      std::string heard = on ? "refuse" : "-";
      for (const Before& e : kBefore)
        if (e.plays && std::string(e.cls) == r.cls && std::string(e.child) == r.child)
          heard = on ? std::string(e.plays) + ",refuse" : e.plays;
      std::ostringstream tap;
      tap << "tapxy " << at->x << ' ' << at->y << "\nwait 20\nexpect played == " << heard << '\n';
      ok(tap.str());
      EXPECT_EQ(captionShowing(), on ? r.line : "");
      EXPECT_EQ(state(), state0);
      settle(1500);
    }
  }
}

}  // namespace
}  // namespace fh::testing
