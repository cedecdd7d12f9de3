// The puzzles' answers to the player: a path arrow takes a tap anywhere along
// its channel, a solved picture waiting on something elsewhere says so (and
// only with answers on), a lock's reset lever gives the face a new look, and
// the sorted shelf's last book is a fair target. None of it changes a rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/sound.h"
#include "engine/stage.h"
#include "shell/caption_line.h"
#include "shell/player_prefs.h"
#include "shell/sound_library.h"
#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

class PuzzleAnswers : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    // The answers' sounds by the names the house's sound library gives them,
    // so the log shows them whatever the library synthesises yet.
    std::vector<std::string> names = soundNames();
    for (const char* n : {"refuse", "locked", "wheel", "unlock", "book", "token", "crank", "solved", "not_yet"})
      names.emplace_back(n);
    game.rt.setSoundOutput(std::make_unique<SilentSound>(names));
  }

  Clip& part(const std::string& cls, const std::string& child) {
    Clip* c = live(cls);
    EXPECT_NE(c, nullptr) << cls;
    return c->child(child);
  }
  int frameOf(const std::string& cls, const std::string& child) { return part(cls, child).currentFrame(); }
  Point onStage(Clip& c) { return c.localToGlobal({0, 0}); }
  void tapAt(Point p) {
    ok("tapxy " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
  // The clip a tap at p reaches is `c` or inside it.
  bool reaches(Point p, const Clip& c) {
    for (Clip* t = game.rt.stage().hitTest(p); t; t = t->parent())
      if (t == &c) return true;
    return false;
  }
};

constexpr const char* kHall = "Symbol2copy5_438";

TEST_F(PuzzleAnswers, APathTakesATapAnywhereAlongItsChannel) {
  struct Path {
    const char* piece;
    int to;
  };
  // s17's three paths: the long star channel, the short one, and the rim.
  const Path paths[] = {{"s1", 20}, {"s2", 19}, {"s3", 18}};
  // Where along the channel (0 at the start ring's rim, 1 at the target's)
  // and how far aside; right by the start ring the arrows fan out close
  // together, and a tap there goes to the nearest line.
  const std::pair<double, double> spots[] = {{0.05, 0}, {0.5, -18}, {0.5, 0}, {0.5, 18}, {0.95, -18}, {0.95, 0}, {0.95, 18}};
  for (const Path& path : paths)
    for (auto [along, aside] : spots) {
        SCOPED_TRACE(std::string(path.piece) + " at " + std::to_string(along) + ", " + std::to_string(aside));
        enter("f1", 8);
        tap(kHall, "s17");
        const Point a = onStage(part(kHall, "s17")), b = onStage(part(kHall, "s" + std::to_string(path.to)));
        const double d = std::hypot(b.x - a.x, b.y - a.y), ux = (b.x - a.x) / d, uy = (b.y - a.y) / d;
        // From the start ring's rim (30 px out) to the target's.
        const double t = 30 + along * (d - 60);
        const Point p{a.x + ux * t - uy * aside, a.y + uy * t + ux * aside};
        tapAt(p);
        settle(500);
        EXPECT_EQ(frameOf(kHall, "s17"), 2) << "the token left";
        EXPECT_EQ(frameOf(kHall, "s" + std::to_string(path.to)), 1) << "and arrived";
      }
}

TEST_F(PuzzleAnswers, ATapOnAnotherRingStillCancelsAndCounts) {
  enter("f1", 8);
  tap(kHall, "s17");
  // The ring at the far end of the shown path s1: a cancel, not a move.
  tapAt(onStage(part(kHall, "s20")));
  settle(100);
  EXPECT_EQ(frameOf(kHall, "s17"), 1);
  EXPECT_EQ(frameOf(kHall, "s20"), 2);
  for (int n = 1; n <= 16; ++n) EXPECT_FALSE(part(kHall, "s" + std::to_string(n)).visible()) << n;
  // Both taps counted: six more (three moves of the route) reach the eighth
  // tap, which is no solution, and the board empties.
  for (const char* c : {"s17", "s1", "s20", "s9", "s21", "s12"}) {
    tap(kHall, c);
    settle(600);
  }
  for (int n = 17; n <= 21; ++n) EXPECT_EQ(frameOf(kHall, "s" + std::to_string(n)), 2) << n;
  EXPECT_FALSE(MyVar::movedone);
}

// A board that goes back to the start is drawn as a new one: no ring is
// lit and no arrows show, the token sits on the start ring, and the next
// tap on the token lights it and shows its own arrows. The wrong last tap is
// a move, a cancelling tap on another ring, or a tap made while the token
// was still sliding.
TEST_F(PuzzleAnswers, ABoardBackAtTheStartShowsNoOldSelection) {
  struct Case {
    const char* name;
    std::vector<const char*> taps;
  };
  const Case cases[] = {
      {"the eighth tap a move", {"s17", "s3", "s18", "s5", "s19", "s13", "s20", "s9"}},
      {"the eighth tap a cancel on the start ring", {"s17", "s3", "s18", "s5", "s19", "s13", "s20", "s17"}},
      {"the eighth tap a cancel on the next ring", {"s17", "s3", "s18", "s5", "s19", "s13", "s20", "s21"}},
      {"an earlier cancel", {"s17", "s20", "s17", "s3", "s18", "s5", "s19", "s20"}},
      {"taps while the token slides", {"s17", "s3", "s18", "s5", "s19", "!s13", "!s17", "s18"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyVar::reset_fun();
    enter("f1", 8);
    for (const char* t : c.taps) {
      const bool quick = t[0] == '!';
      tap(kHall, quick ? t + 1 : t);
      if (!quick) settle(600);
    }
    settle(1500);
    EXPECT_FALSE(MyVar::movedone);
    for (int n = 1; n <= 16; ++n) EXPECT_FALSE(part(kHall, "s" + std::to_string(n)).visible()) << "arrow " << n;
    for (int n = 17; n <= 21; ++n) {
      EXPECT_FALSE(part(kHall, "s" + std::to_string(n)).glow()) << "ring " << n;
      EXPECT_EQ(frameOf(kHall, "s" + std::to_string(n)), n == 17 ? 1 : 2) << "ring " << n;
    }
    tap(kHall, "s17");
    EXPECT_TRUE(part(kHall, "s17").glow());
    for (int n = 1; n <= 16; ++n)
      EXPECT_EQ(part(kHall, "s" + std::to_string(n)).visible(), n <= 3) << "arrow " << n;
    for (int n = 18; n <= 21; ++n) EXPECT_FALSE(part(kHall, "s" + std::to_string(n)).glow()) << "ring " << n;
  }
}

// Taps past the board's number (a tap while the token slid made the count
// odd, so the eighth tap only selected) still send the board back to the
// start at the next move, and the right route then solves it.
TEST_F(PuzzleAnswers, ABoardPastItsTapsGoesBackToTheStartInsteadOfJamming) {
  enter("f1", 8);
  for (const char* t : {"s17", "!s3", "s18", "s18", "s5", "s19", "s13", "s20", "s9"}) {
    const bool quick = t[0] == '!';
    tap(kHall, quick ? t + 1 : t);
    if (!quick) settle(600);
  }
  settle(600);
  for (int n = 17; n <= 21; ++n)
    EXPECT_EQ(frameOf(kHall, "s" + std::to_string(n)), n == 17 ? 1 : 2) << n;
  for (const char* t : {"s17", "s1", "s20", "s9", "s21", "s12", "s18", "s4"}) {
    tap(kHall, t);
    settle(600);
  }
  settle(1500);
  EXPECT_TRUE(MyVar::movedone);
}

// A cancelling tap (on the ring an arrow points at, or the lifted ring
// itself) and lifting an empty ring each count, as always, and say the route
// is spoiled and how to start again (the ring an arrow points at says to tap
// the arrow too); the board starts afresh when opened again. With the
// answers off nothing is said. A cancel that makes the board's last tap sends
// it back to the start, which says so itself.
TEST_F(PuzzleAnswers, ASpoilingTapSaysHowToStartAgain) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "answers on" : "answers off");
    setPlayerPrefs(PlayerPrefs{on});
    MyVar::reset_fun();
    enter("f1", 8);
    hideCaption();
    tap(kHall, "s17");
    tapAt(onStage(part(kHall, "s20")));
    EXPECT_EQ(captionShowing().find("Tap the arrow") != std::string::npos, on) << captionShowing();
    EXPECT_EQ(captionShowing().find("start again") != std::string::npos, on) << captionShowing();
    settle(100);
    EXPECT_EQ(frameOf(kHall, "s17"), 1);
    hideCaption();
    tap(kHall, "s17");
    tap(kHall, "s17");  // the lifted ring itself: no arrow's end, still a spoiling cancel
    EXPECT_EQ(captionShowing().find("spoiled the route") != std::string::npos, on)
        << captionShowing();
    EXPECT_EQ(captionShowing().find("Tap the arrow"), std::string::npos) << captionShowing();
    settle(100);
    hideCaption();
    tap(kHall, "s19");  // an empty ring lifts, and says it is empty
    EXPECT_TRUE(part(kHall, "s19").glow());
    EXPECT_EQ(captionShowing().find("ring is empty") != std::string::npos, on) << captionShowing();
    tap(kHall, "s19");  // the sixth tap puts it down again
    settle(100);
    // The eighth tap is a cancel: the board goes back to the start and says that instead.
    tap(kHall, "s17");
    hideCaption();
    tap(kHall, "s17");
    settle(100);
    EXPECT_EQ(captionShowing().rfind("Back to the start", 0), on ? 0u : std::string::npos)
        << captionShowing();
    // It names the mark the board shares with its own clue (the hall's: an acorn).
    EXPECT_EQ(captionShowing().find("marked with this board's acorn") != std::string::npos, on)
        << captionShowing();
    settle(1000);
  }
  // Opened again, the board starts afresh: the route solves it.
  MyVar::reset_fun();
  enter("f1", 8);
  tap(kHall, "s17");
  tap(kHall, "s17");
  enter("f1", 8);
  for (const char* t : {"s17", "s1", "s20", "s9", "s21", "s12", "s18", "s4"}) {
    tap(kHall, t);
    settle(600);
  }
  settle(1500);
  EXPECT_TRUE(MyVar::movedone);
}

TEST_F(PuzzleAnswers, TheFirstBoardOfAGameSaysHowItMovesOnce) {
  enter("f1", 8);
  EXPECT_EQ(captionShowing(), "Tap the token, then the way it should go.");
  hideCaption();
  enter("f3", 5);
  tap("f3_pathbox", "w2");
  EXPECT_EQ(captionShowing(), "");
  // The save never holds it; a new game forgets it.
  root().saveFun();
  const std::string saved = store().data().dump();
  root().saidOnce.clear();
  root().saveFun();
  EXPECT_EQ(store().data().dump(), saved);
  root().saidOnce = {"token_board"};
  root().resetvaribl();
  enter("f1", 8);
  EXPECT_EQ(captionShowing(), "Tap the token, then the way it should go.");
}

// The music box's stud dial says how it is played the first time it shows in
// a game, and not again as the chain goes on or on a later visit; with the
// answers off it says nothing, and the chain plays the same either way.
TEST_F(PuzzleAnswers, TheStudDialSaysHowItIsPlayedOnce) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "answers on" : "answers off");
    MyVar::reset_fun();
    root().saidOnce.clear();
    setPlayerPrefs(PlayerPrefs{on});
    MyVar::brooms_hit = true;
    enter("f3", 1);
    settle(100);
    EXPECT_EQ(captionShowing(), on ? "Tap each stud as it glows." : "");
    hideCaption();
    tap("Symbol53_486", "a1");
    settle(100);
    EXPECT_EQ(live("Symbol53_486")->currentFrame(), 2);
    EXPECT_EQ(captionShowing(), "");
    enter("main", 0);
    enter("f3", 1);
    settle(100);
    EXPECT_EQ(captionShowing(), "");
  }
  setPlayerPrefs(PlayerPrefs{true});
}

TEST_F(PuzzleAnswers, AnOptionalBoardSolvedEarlierStillShowsItsScrapOnReturn) {
  enter("f3", 5);
  tap("f3_pathbox", "w2");
  for (const char* c : {"s17", "s1", "s20", "s9"}) {
    tap("Symbol2copy3_436", c);
    settle(600);
  }
  settle(1500);
  EXPECT_EQ(live("f3_pathbox")->currentFrame(), 3) << "solved: the scrap shows";
  enter("main", 0);
  enter("f3", 5);
  EXPECT_EQ(live("f3_pathbox")->currentFrame(), 3) << "and still shows after coming back";
  // A new game starts the board afresh.
  root().resetvaribl();
  enter("f3", 5);
  EXPECT_EQ(live("f3_pathbox")->currentFrame(), 1);
}

// The seven pieces before their cover is off, and the star box before the
// lamp: right, yet shut. With answers on they say so; off, nothing; the
// state is the same either way.
TEST_F(PuzzleAnswers, ARightPictureThatWaitsSaysWhatIsMissing) {
  struct Gate {
    const char* name;
    std::vector<std::pair<Flag, bool>> flags;
    Place place;
    const char* host;  // its inner view opens with a tap on the host's w2
    const char* cls;
    std::vector<const char*> taps;
    double ms;
    const char* line;
    const char* glows;  // a piece that glows with the answer
    int frame;          // where the puzzle stays, unsolved
    Flag solved;
  };
  const Gate gates[] = {
      {"seven pieces", {{&MyVar::tool1_hit, false}}, {"f3", 4}, "vhiSymbol4_502", "Symbol1copy_503",
       {"d3", "d2", "d1", "d1", "d2", "d4", "d3", "d4", "d4"}, 1100,
       "The pieces fit, but something still holds it shut.", "m4", 1, &MyVar::puzzle4},
      {"star box",
       {{&MyVar::click11, false}, {&MyVar::star1_hit, true}, {&MyVar::star2_hit, true},
        {&MyVar::star3_hit, true}, {&MyVar::star4_hit, true}, {&MyVar::star_hit, true}},
       {"f2", 1}, "fnSymbol7_460", "Symbol32_464", {"d1", "d1", "d1", "d2", "d3", "d3", "d3", "d3"}, 0,
       "The stars sit right, but the box wants the lamp's light.", "d1", 2, &MyVar::countclick},
  };
  for (const Gate& g : gates)
    for (bool answers : {true, false}) {
      SCOPED_TRACE(std::string(g.name) + (answers ? ", answers on" : ", answers off"));
      MyVar::reset_fun();
      setPlayerPrefs(PlayerPrefs{answers});
      hideCaption();
      for (auto [f, v] : g.flags) *f = v;
      enter(g.place);
      tap(g.host, "w2");
      for (size_t i = 0; i + 1 < g.taps.size(); ++i) {
        tap(g.cls, g.taps[i]);
        settle(g.ms);
      }
      ok(std::string("expect played != x\ntap ") + g.cls + "/" + g.taps.back() + "\nwait " +
         std::to_string(int(std::max(g.ms, 300.0))) + "\nexpect played == " + (answers ? "not_yet" : "-") + "\n");
      EXPECT_EQ(captionShowing(), answers ? g.line : "");
      EXPECT_EQ(part(g.cls, g.glows).glow().has_value(), answers) << "the pieces glow only as an answer";
      EXPECT_FALSE(*g.solved);
      EXPECT_EQ(live(g.cls)->currentFrame(), g.frame);
      if (g.solved == &MyVar::puzzle4) {  // its lamps stay dark while the cover is on
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(frameOf(g.cls, "h" + std::to_string(k)), 1);
      }
    }
}

TEST_F(PuzzleAnswers, TheResetLeverGivesTheLockFaceANewLook) {
  struct Lock {
    const char* cls;
    Place place;
    std::vector<int> code;
    std::vector<Flag> clues;
    Flag opened;
  };
  const Lock locks[] = {
      {"Symbol3copy3_124", {"main", 2}, {4, 6, 9, 4}, {&MyVar::towel_hit, &MyVar::hint1, &MyVar::hint2}, &MyVar::num1836},
      {"Symbol8copy2_115", {"main", 5}, {3, 4, 2}, {&MyVar::tool_hit}, &MyVar::leafdone},
      {"hiSymbol2_316", {"f1", 7}, {6, 1, 9}, {&MyVar::stone3_hit}, &MyVar::num362},
  };
  for (const Lock& l : locks) {
    SCOPED_TRACE(l.cls);
    MyVar::reset_fun();
    for (Flag f : l.clues) *f = true;
    const bool inner = std::string(l.cls) != "Symbol3copy3_124";
    const auto look = [&] {
      enter(l.place);
      if (inner) tap(l.cls, "w2");
    };
    const auto wheels = [&] {
      std::vector<int> f;
      for (size_t i = 0; i < l.code.size(); ++i) f.push_back(frameOf(l.cls, "d" + std::to_string(i + 1)));
      return f;
    };
    look();
    const std::vector<int> fresh = wheels();
    // Overshoot the first wheel to its end, where its end stop shows.
    Clip& d1 = part(l.cls, "d1");
    for (int i = 0; i < d1.totalFrames() + 2; ++i) tap(l.cls, "d1");
    EXPECT_EQ(d1.currentFrame(), d1.totalFrames());
    bool stop = false;
    for (size_t i = 0; i < d1.numChildren(); ++i) stop = stop || d1.childAt(i)->art() == "lk_wheel_end";
    EXPECT_TRUE(stop) << "the last symbol shows its end stop";
    tap(l.cls, "d2");
    ok(std::string("tap ") + l.cls + "/reset\nexpect played == wheel\n");
    EXPECT_EQ(wheels(), fresh) << "as a new look at the lock";
    EXPECT_FALSE(*l.opened);
    // The face works on as a new one does: the code opens it.
    for (size_t i = 0; i < l.code.size(); ++i)
      for (int f = 1; f < l.code[i]; ++f) tap(l.cls, "d" + std::to_string(i + 1));
    EXPECT_TRUE(*l.opened);
    settle(3000);
    EXPECT_EQ(live(l.cls)->currentLabel(), "a3");
  }
}

// A book that is no neighbour of the one lifted says only neighbours swap
// (the lifted one put back says nothing); the books stay where they were.
TEST_F(PuzzleAnswers, ABookThatIsNoNeighbourSaysOnlyNeighboursSwap) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "answers on" : "answers off");
    setPlayerPrefs(PlayerPrefs{on});
    MyVar::reset_fun();
    MyVar::click6 = MyVar::book_hit = true;
    enter("f2", 4);
    tap("fnSymbol2_449", "w1");
    settle(300);
    hideCaption();
    tap("fnSymbol3_452", "m5");
    tap("fnSymbol3_452", "m7");
    EXPECT_EQ(captionShowing().find("side by side") != std::string::npos, on) << captionShowing();
    settle(100);
    hideCaption();
    tap("fnSymbol3_452", "m5");
    tap("fnSymbol3_452", "m5");
    EXPECT_EQ(captionShowing(), "");
    settle(100);
    EXPECT_EQ(frameOf("fnSymbol3_452", "m5"), 6);
    EXPECT_EQ(frameOf("fnSymbol3_452", "m7"), 8);
  }
}

// A tap on the crank wheel or its knob, which turns nothing, says how it is
// turned; a drag says nothing and the count of moves is the same.
TEST_F(PuzzleAnswers, ATapOnTheCrankSaysItIsDragged) {
  MyVar::lock_hit = true;
  enter("main", 7);
  tap("Symbol18copy3_157", "w1");
  for (const char* part : {"Symbol2copy4_161/wh/ss", "Symbol2copy4_161/wh"}) {
    SCOPED_TRACE(part);
    hideCaption();
    ok(std::string("tap ") + part);
    EXPECT_NE(captionShowing().find("drag it round"), std::string::npos) << captionShowing();
  }
  hideCaption();
  ok("drag Symbol2copy4_161/wh/ss 0 0 59");
  EXPECT_EQ(captionShowing().find("drag it round"), std::string::npos) << captionShowing();
  EXPECT_FALSE(MyVar::wheeldone);
  ok("drag Symbol2copy4_161/wh/ss 0 0 1");
  EXPECT_TRUE(MyVar::wheeldone);
}

// The carved hall panel says each round is done as it turns to the next;
// with the answers off it turns silently, at the same moment.
TEST_F(PuzzleAnswers, TheCarvedPanelSaysEachRoundIsDone) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "answers on" : "answers off");
    setPlayerPrefs(PlayerPrefs{on});
    MyVar::reset_fun();
    enter("f1", 3);
    for (const char* found : {"acorns", "leaves"}) {
      for (int k = 1; k <= 5; ++k) {
        tap("Symbol98_396", "d" + std::to_string(k));
        settle(1000);
      }
      EXPECT_EQ(captionShowing().find(std::string("All five ") + found) != std::string::npos, on)
          << captionShowing();
      hideCaption();
    }
    EXPECT_EQ(live("Symbol98_396")->currentFrame(), 3);
  }
}

// In the open cabinet every book, and the glass, looks closer at the shelf.
TEST_F(PuzzleAnswers, ATapOnAnyBookOfTheOpenCabinetLooksCloser) {
  MyVar::click6 = true;
  for (int i : {1, 6, 12, 0}) {  // 0: the glass itself
    SCOPED_TRACE(i);
    enter("f2", 4);
    Clip& shelf = *live("fnSymbol2_449");
    ASSERT_EQ(shelf.currentFrame(), 2);
    Clip& target = i ? part("fnSymbol2_449", "m" + std::to_string(i)) : part("fnSymbol2_449", "w1");
    tapAt(onStage(target));
    settle(300);
    EXPECT_EQ(shelf.currentFrame(), 3);
    EXPECT_FALSE(MyVar::swap);
  }
}

TEST_F(PuzzleAnswers, TheSortedShelfsLastBookIsAFairTargetAndEveryOtherBookKeepsItsOwn) {
  MyVar::click6 = MyVar::book_hit = MyVar::swap = true;
  enter("f2", 4);
  Clip& m12 = part("fnSymbol3copy_454", "m12");
  const Point c = onStage(m12);
  for (double dx = -12; dx <= 32; dx += 4) EXPECT_TRUE(reaches({c.x + dx, c.y}, m12)) << dx;
  for (int i = 1; i <= 11; ++i) {
    Clip& book = part("fnSymbol3copy_454", "m" + std::to_string(i));
    EXPECT_TRUE(reaches(onStage(book), book)) << "book " << i;
  }
  // A press near the right edge of the wider area takes the book.
  ok("tapxy " + std::to_string(c.x + 30) + " " + std::to_string(c.y));
  EXPECT_TRUE(MyVar::book1_taken);
}

}  // namespace
}  // namespace fh::testing
