// The puzzles' rules where they matter most: codes and their clues, the
// shortest solutions, wrong entries, the gates of the token boards and the
// star box, the crank's moves, the panel's phase change, and every solved
// puzzle shown solved when its place is seen again.
#include <gtest/gtest.h>

#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

class Puzzles : public HouseTest {
 protected:
  // Looks the clip up afresh on each call, so a test can call it again after entering a place
  // without holding a pointer to an earlier visit's clip.
  Clip& part(const std::string& cls, const std::string& child) {
    Clip* c = live(cls);
    EXPECT_NE(c, nullptr) << cls;
    return c->child(child);
  }
  int frameOf(const std::string& cls, const std::string& child) { return part(cls, child).currentFrame(); }
  // The pause follows every tap, the last one included. It has to outlast one move's glide where a
  // puzzle ignores taps during it.
  void taps(const std::string& cls, std::initializer_list<const char*> children, double ms) {
    for (const char* c : children) {
      tap(cls, c);
      settle(ms);
    }
  }
  // The numbers are target frames, not tap counts. Every wheel must stand on frame 1, and each tap
  // moves it on by one, so {3, 4, 2} becomes two taps on d1, three on d2 and one on d3. The
  // closing wait gives an opened lock time to play to its rest.
  void turn(const std::string& lock, std::vector<int> frames) {
    for (size_t i = 0; i < frames.size(); ++i)
      for (int f = 1; f < frames[i]; ++f) tap(lock, "d" + std::to_string(i + 1));
    settle(3000);
  }
};

// The code holds the frame each wheel must show, counted from 1. The clues and the opened flag are
// pointers, so the test can set and read the game's own variables.
struct LockCase {
  const char* cls;
  Place place;
  std::vector<int> code;
  std::vector<Flag> clues;
  Flag opened;
};

TEST_F(Puzzles, ALockOpensOnItsCodeOnlyOnceItsCluesAreFound) {
  const LockCase locks[] = {
      {"Symbol3copy3_124", {"main", 2}, {4, 6, 9, 4}, {&MyVar::towel_hit, &MyVar::hint1, &MyVar::hint2}, &MyVar::num1836},
      {"Symbol8copy2_115", {"main", 5}, {3, 4, 2}, {&MyVar::tool_hit}, &MyVar::leafdone},
      {"hiSymbol2_316", {"f1", 7}, {6, 1, 9}, {&MyVar::stone3_hit}, &MyVar::num362},
  };
  for (const LockCase& l : locks) {
    SCOPED_TRACE(l.cls);
    // Two of the locks sit in an inner view that a tap on w2 opens; the first takes taps on its
    // wheels directly.
    const bool inner = std::string(l.cls) != "Symbol3copy3_124";
    // Runs one step past the last clue on purpose. With three clues, rounds 0, 1 and 2 each leave
    // one out and must fail, and in round 3 no index matches, so all are found and the lock must
    // open.
    for (size_t missing = 0; missing <= l.clues.size(); ++missing) {
      MyVar::reset_fun();
      for (size_t i = 0; i < l.clues.size(); ++i) *l.clues[i] = i != missing;
      enter(l.place);
      if (inner) tap(l.cls, "w2");
      // A fresh face: every wheel on its first symbol (0 on the digit wheels).
      for (size_t i = 0; i < l.code.size(); ++i) EXPECT_EQ(frameOf(l.cls, "d" + std::to_string(i + 1)), 1);
      turn(l.cls, l.code);
      EXPECT_EQ(*l.opened, missing == l.clues.size()) << "clue " << missing << " missing";
    }
    // Relies on the round with every clue found being the last one, since only that round opens
    // the lock.
    EXPECT_EQ(live(l.cls)->currentLabel(), "a3");
    EXPECT_FALSE(locked());
  }
}

TEST_F(Puzzles, AWheelNeverGoesBackAndLeavingTheLockResetsIt) {
  enter("f1", 7);
  tap("hiSymbol2_316", "w2");
  // Twelve taps are more than enough to reach the last frame, where the wheel must stay instead of
  // starting over.
  for (int i = 0; i < 12; ++i) tap("hiSymbol2_316", "d1");
  EXPECT_EQ(frameOf("hiSymbol2_316", "d1"), part("hiSymbol2_316", "d1").totalFrames());
  tap("hiSymbol2_316", "Down_btn");
  tap("hiSymbol2_316", "w2");
  EXPECT_EQ(frameOf("hiSymbol2_316", "d1"), 1);
}

TEST_F(Puzzles, TheBedroomBoardTakesFourTapsAndTheWrongRouteResets) {
  enter("f3", 5);
  tap("f3_pathbox", "w2");
  // A move takes two taps, the token and then the spot it goes to, so these four taps are two
  // moves: s17 to s1 and s20 to s9.
  taps("Symbol2copy3_436", {"s17", "s1", "s20", "s9"}, 600);
  settle(500);
  EXPECT_EQ(live("f3_pathbox")->currentFrame(), 3);

  // The hall board: four valid moves in another order than its route.
  enter("f1", 8);
  taps("Symbol2copy5_438", {"s17", "s3", "s18", "s5", "s19", "s13", "s20", "s9"}, 600);
  // The wrong route shows only briefly: after the last 600 ms pause all five tokens are on frame 2
  // with input locked, and 300 ms later they are back on frame 1 and input is free. A longer pause
  // per tap could miss this state.
  for (int n = 17; n <= 21; ++n) EXPECT_EQ(frameOf("Symbol2copy5_438", "s" + std::to_string(n)), 2);
  EXPECT_TRUE(locked());
  settle(300);
  EXPECT_FALSE(locked());
  EXPECT_EQ(frameOf("Symbol2copy5_438", "s17"), 1);
  EXPECT_FALSE(MyVar::movedone);
}

TEST_F(Puzzles, TheKitchenBoardCountsOnlyOnceItsCupboardIsOpen) {
  // Both runs tap the same route, so click12 alone accounts for the different results.
  const auto solve = [&] {
    enter("f6", 5);
    // The closed cupboard hides the board: look at it as the board itself would be shown.
    if (MyVar::click12)
      tap("f6_pathbox", "w2");
    else
      live("f6_pathbox")->gotoAndStop(4);
    taps("Symbol2copy2_431", {"s17", "s3", "s18", "s5", "s19", "s13", "s20", "s9"}, 600);
    settle(500);
  };
  solve();
  EXPECT_EQ(live("f6_pathbox")->currentFrame(), 4) << "still open, unsolved";
  MyVar::click12 = true;
  solve();
  EXPECT_EQ(live("f6_pathbox")->currentFrame(), 2);
}

TEST_F(Puzzles, TheShelfSortsInAnyOrderOfNeighbourSwaps) {
  MyVar::click6 = true;
  MyVar::book_hit = true;
  enter("f2", 4);
  tap("fnSymbol2_449", "w1");
  settle(100);
  // Book 5 then book 7 is no swap.
  tap("fnSymbol3_452", "m5");
  tap("fnSymbol3_452", "m7");
  // Input that is still free shows that no swap began.
  settle(100);
  EXPECT_FALSE(locked());
  // Selection sort from the right, by neighbour swaps only.
  for (int target = 12; target >= 1 && !MyVar::swap; --target) {
    // The frame of a place is the number of the book standing there. The search relies on the
    // twelve places showing 1 to 12 once each.
    int at = 0;
    for (int i = 1; i <= 12; ++i)
      if (frameOf("fnSymbol3_452", "m" + std::to_string(i)) == target) at = i;
    // Carries the book right one neighbour at a time: book 12 found at place 9 takes three swaps,
    // 9-10, 10-11 and 11-12. Places beyond the target are already sorted and stay untouched. The
    // row cannot be in order before this book arrives, so checking the solved flag in the outer
    // loop is enough.
    for (; at < target; ++at) {
      tap("fnSymbol3_452", "m" + std::to_string(at));
      tap("fnSymbol3_452", "m" + std::to_string(at + 1));
      settle(600);
    }
  }
  EXPECT_TRUE(MyVar::swap);
  settle(300);
  EXPECT_EQ(live("fnSymbol2_449")->currentLabel(), "a3");
}

TEST_F(Puzzles, RowsTurnRoundAndTheSevenPiecesNeedTheCoverOff) {
  MyVar::tool1_hit = false;
  enter("f1", 1);
  tap("hiSymbol9_330", "w2");
  // Three turns of a row of three make a full round, so the pieces end on frames 1, 2 and 3.
  taps("Symbol1_331", {"r1", "r1", "r1"}, 700);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(frameOf("Symbol1_331", "m" + std::to_string(i)), i);

  enter("f3", 4);
  tap("vhiSymbol4_502", "w2");
  // With the cover on, none of these nine taps may change a piece.
  taps("Symbol1copy_503", {"d3", "d2", "d1", "d1", "d2", "d4", "d3", "d4", "d4"}, 1100);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(frameOf("Symbol1copy_503", "h" + std::to_string(k)), 1);
  EXPECT_FALSE(MyVar::puzzle4);
  MyVar::tool1_hit = true;
  enter("f3", 4);
  tap("vhiSymbol4_502", "w2");
  taps("Symbol1copy_503", {"d3"}, 1100);
  // One tap on d3 now changes pieces 2, 6 and 7 together. The names count from 1, hence the k - 1.
  const int lit[] = {1, 2, 1, 1, 1, 2, 2};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(frameOf("Symbol1copy_503", "h" + std::to_string(k)), lit[k - 1]) << k;
}

TEST_F(Puzzles, TheSpannerDialChoosesThePairs) {
  MyVar::spanner_hit = true;
  enter("f5", 1);
  tap("bh__Symbol2_556", "w2");
  taps("Symbol3copy7_558", {"d1", "d1"}, 50);  // position 3
  // The frames are read before the tap, because afterwards the swap has already begun to change
  // them.
  const int m4 = frameOf("Symbol3copy7_558", "m4"), m12 = frameOf("Symbol3copy7_558", "m12");
  tap("Symbol3copy7_558", "m4");
  const int m2 = frameOf("Symbol3copy7_558", "m2");
  // At this dial position m2 is paired with m9, as the swap below proves, so only the running
  // glide can make this tap do nothing.
  tap("Symbol3copy7_558", "m2");  // while the first swap glides: nothing
  settle(1100);
  EXPECT_EQ(frameOf("Symbol3copy7_558", "m4"), m12);
  EXPECT_EQ(frameOf("Symbol3copy7_558", "m12"), m4);
  EXPECT_EQ(frameOf("Symbol3copy7_558", "m2"), m2);
  const int m9 = frameOf("Symbol3copy7_558", "m9");
  tap("Symbol3copy7_558", "m9");
  settle(1100);
  EXPECT_EQ(frameOf("Symbol3copy7_558", "m2"), m9);
  EXPECT_EQ(frameOf("Symbol3copy7_558", "m9"), m2);
}

TEST_F(Puzzles, TheCrankTurnsOnTheSixtiethMoveOverTwoPresses) {
  MyVar::lock_hit = true;
  enter("main", 7);
  tap("Symbol18copy3_157", "w1");
  // The last number is the count of moves: 59 in this press and one in the next. The turn on the
  // sixtieth shows that the count survives letting go.
  ok("drag Symbol2copy4_161/wh/ss 0 40 59");
  EXPECT_FALSE(MyVar::wheeldone);
  ok("drag Symbol2copy4_161/wh/ss 0 4 1");
  EXPECT_TRUE(MyVar::wheeldone);
  settle(1000);
  EXPECT_EQ(live("Symbol18copy3_157")->currentLabel(), "a5");
}

TEST_F(Puzzles, StarsArePlacedOneATimeAndPressedInOrder) {
  MyVar::click11 = false;
  give(5);
  give(5);
  give(5);
  enter("f2", 1);
  tap("fnSymbol7_460", "w2");
  // The item has to be selected again for every star placed.
  select(5);
  tap("Symbol32_464", "pp");
  EXPECT_TRUE(MyVar::star1_hit);
  EXPECT_EQ(MyVar::IconCount, 2);
  ok("expect text:root/pannals/content/md5/gtxt == 2");
  EXPECT_TRUE(held(5));
  select(5);
  tap("Symbol32_464", "pp");
  select(5);
  tap("Symbol32_464", "pp");
  EXPECT_EQ(MyVar::IconCount, 0);
  EXPECT_FALSE(held(5));
  // The fourth star is found only after the first three have emptied the stack, so the icon must
  // return to the bar and still work.
  give(5);
  select(5);
  tap("Symbol32_464", "pp");
  EXPECT_TRUE(MyVar::star_hit);
  settle(300);
  EXPECT_EQ(live("Symbol32_464")->currentFrame(), 2);  // the pressing starts by itself
  // The right entry is three presses on d1, one on d2 and four on d3, with none on d4.
  const auto press = [&] {
    for (const char* d : {"d1", "d1", "d1", "d2", "d3", "d3", "d3", "d3"}) tap("Symbol32_464", d);
  };
  press();
  EXPECT_FALSE(MyVar::countclick) << "the lamp is still off";
  MyVar::click11 = true;
  // Leaving the view and opening it again clears the presses made so far; without this the failed
  // entry would still count against the next one.
  tap("fnSymbol7_460", "Down_btn");
  tap("fnSymbol7_460", "w2");
  tap("Symbol32_464", "d4");
  press();
  EXPECT_FALSE(MyVar::countclick) << "a press on the fourth star spoils the entry";
  tap("fnSymbol7_460", "Down_btn");
  tap("fnSymbol7_460", "w2");
  press();
  EXPECT_TRUE(MyVar::countclick);
}

TEST_F(Puzzles, TheCarvedPanelChangesPhase910MillisecondsAfterItsFifthTap) {
  enter("f1", 3);
  for (int k = 1; k <= 4; ++k) {
    tap("Symbol98_396", "d" + std::to_string(k));
    settle(1000);
  }
  tap("Symbol98_396", "d5");
  // The two waits bracket the change: 900 ms is just too early, and 920 ms is just late enough.
  settle(900);
  EXPECT_EQ(live("Symbol98_396")->currentFrame(), 1);
  settle(20);
  EXPECT_EQ(live("Symbol98_396")->currentFrame(), 2);
  EXPECT_FALSE(locked());
}

// Solved once, shown solved on every later visit and after Continue.
TEST_F(Puzzles, SolvedPuzzlesStaySolved) {
  struct Host {
    const char* cls;
    Place place;
  };
  const Host hosts[] = {{"Symbol3copy3_124", {"main", 2}}, {"Symbol8copy2_115", {"main", 5}},
                        {"hiSymbol2_316", {"f1", 7}},      {"hiSymbol9_330", {"f1", 1}},
                        {"vhiSymbol4_502", {"f3", 4}},     {"bh__Symbol2_556", {"f5", 1}},
                        {"fnSymbol7_460", {"f2", 1}},      {"vhiSymbol2_485", {"f3", 1}},
                        {"hiSymbol20_429", {"f1", 8}},     {"Symbol98_396", {"f1", 3}},
                        {"fnSymbol2_449", {"f2", 4}},      {"Symbol18copy3_157", {"main", 7}}};
  // The flags are set directly instead of playing each puzzle, so this checks only how a place is
  // built from them. Some, such as lock_hit, are earlier steps that a solved state also needs.
  for (Flag f : {&MyVar::num1836, &MyVar::leafdone, &MyVar::num362, &MyVar::puzzle1, &MyVar::puzzle4,
                 &MyVar::puzzle2, &MyVar::countclick, &MyVar::brooms_hit, &MyVar::notdone,
                 &MyVar::movedone, &MyVar::hidden, &MyVar::click6, &MyVar::swap, &MyVar::lock_hit,
                 &MyVar::wheeldone})
    *f = true;
  for (bool continued : {false, true}) {
    // The first pass tests plain revisits; the second repeats them after the flags have gone
    // through a save, made from a room and not a close-up.
    if (continued) {
      enter("f2");
      saveAndContinue();
    }
    for (const Host& h : hosts) {
      enter(h.place);
      const std::string cls = h.cls;
      // These two hosts come to rest on a5 when finished, the others on a3.
      const std::string want = cls == "Symbol18copy3_157" || cls == "vhiSymbol2_485" ? "a5" : "a3";
      EXPECT_EQ(live(h.cls)->currentLabel(), want) << h.cls << (continued ? " after Continue" : "");
    }
  }
}

}  // namespace
}  // namespace fh::testing
