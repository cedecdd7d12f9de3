// The whole object chain, played from New Game to the final screen, with the
// puzzles solved through their stand-ins: every object is found where the
// catalogue says, used where it belongs, and enters and leaves the bar once
// (the stone comes back once, after the knife, and leaves for good at its
// third throw).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/scenes/house_fixture.h"

namespace fh::testing {
namespace {

class ObjectChain : public HouseTest {
 protected:
  // Notes every item that entered or left the bar since the last look.
  void track() {
    for (int id : root().array)
      if (!inBar_.count(id)) ++entered_[id], inBar_[id] = true;
    for (auto it = inBar_.begin(); it != inBar_.end();) {
      if (!held(it->first)) {
        ++left_[it->first];
        if (it->first == 2) stoneLeftWithAllThree_ = allStones();
        it = inBar_.erase(it);
      } else {
        ++it;
      }
    }
  }
  static bool allStones() { return MyVar::stone1_hit && MyVar::stone2_hit && MyVar::stone3_hit; }
  void go(const std::string& label, int spot = 0) {
    enter(label, spot);
    track();
  }
  void useOn(int item, const std::string& cls, const std::string& target = "w2") {
    ASSERT_TRUE(held(item)) << "item " << item << " for " << cls;
    use(item, cls, target);
    track();
  }
  void takeFrom(const std::string& cls, const std::string& child) {
    take(cls, child);
    track();
  }
  void tapOn(const std::string& cls, const std::string& child, double ms = 2000) {
    tap(cls, child);
    settle(ms);
    track();
  }
  // Turns each wheel from its first frame to the frame given.
  void turnWheels(const std::string& lock, std::vector<int> frames) {
    for (size_t i = 0; i < frames.size(); ++i)
      for (int f = 1; f < frames[i]; ++f) tapOn(lock, "d" + std::to_string(i + 1), 30);
    settle(3000);
  }
  // Sorts the shelf by neighbour swaps, as a player would.
  void sortShelf() {
    Clip* shelf = live("fnSymbol3_452");
    ASSERT_NE(shelf, nullptr);
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (int i = 1; i < 12; ++i) {
        if (!live("fnSymbol3_452")) return;  // sorted: the shelf has moved on
        const int a = live("fnSymbol3_452")->findChild("m" + std::to_string(i))->currentFrame();
        const int b = live("fnSymbol3_452")->findChild("m" + std::to_string(i + 1))->currentFrame();
        if (a < b) continue;
        tapOn("fnSymbol3_452", "m" + std::to_string(i), 50);
        tapOn("fnSymbol3_452", "m" + std::to_string(i + 1), 600);
        swapped = true;
      }
    }
  }

  std::map<int, bool> inBar_;
  std::map<int, int> entered_, left_;
  bool stoneLeftWithAllThree_ = false;
};

TEST_F(ObjectChain, NewGameToTheFinalScreen) {
  // The parlour: the hammer, the doors to the hall and the kitchen.
  go("main");
  takeFrom("Symbol266_113", "hammer");
  go("main", 1);
  tapOn("Symbol16copy2_132", "w2");
  go("main", 4);
  tapOn("Symbol13copy2_142", "w2");
  tapOn("Symbol13copy2_142", "mm");
  ASSERT_EQ(root().currentLabel(), "f6");
  // The kitchen: the padlock, the note, the stone in the flour bin.
  takeFrom("Symbol278_575", "lock1");
  takeFrom("Symbol278_575", "paper2");
  go("f6", 4);
  tapOn("vbztSymbol4_580", "w2");
  takeFrom("vbztSymbol4_580", "stone");
  // The stone breaks the cabinet's glass; the small knife from the study cuts the cord.
  go("main", 3);
  useOn(2, "Symbol15copy2_148");
  go("f2", 1);
  takeFrom("Symbol7copy_462", "knife1");
  go("main", 3);
  useOn(3, "Symbol15copy2_148", "w1");
  takeFrom("Symbol15copy2_148", "knife");
  ASSERT_TRUE(held(2)) << "the stone is back";
  go("main", 6);
  useOn(2, "Symbol7copy3_128");
  takeFrom("Symbol7copy3_128", "book");
  go("f6", 1);
  useOn(4, "vbztSymbol8_592");
  takeFrom("vbztSymbol8_592", "towels");
  // The oil can frees the mangle: the clue of the parlour's three-symbol lock.
  go("f1", 6);
  takeFrom("hiSymbol11_340", "gan");
  go("f6", 5);
  useOn(19, "vbztSymbol2_578");
  go("main", 5);
  tapOn("Symbol8copy2_115", "w2", 200);
  turnWheels("Symbol8copy2_115", {3, 4, 2});
  takeFrom("Symbol8copy2_115", "chain");
  // The chain pulls the hall's hatch down; the towels free the cloth; the cloth clears the mirror.
  go("f1");
  useOn(8, "hiSymbol5_324");
  go("f1", 5);
  useOn(17, "hiSymbol7_327");
  takeFrom("hiSymbol7_327", "cloth");
  go("f1", 9);
  useOn(11, "hiSymbol15_384");
  // The note read, the plaster knocked off: the four-wheel lock's clues.
  select(33);
  root().btncloserfuns();
  EXPECT_TRUE(MyVar::hint1);
  go("f6", 2);
  useOn(6, "vbztSymbol6_589");
  EXPECT_TRUE(MyVar::hint2);
  go("main", 2);
  turnWheels("Symbol3copy3_124", {4, 6, 9, 4});  // 3 5 8 3
  takeFrom("Symbol3copy3_124", "lock");
  // The bedroom door: the lock, the cover, the crank.
  go("main", 7);
  useOn(1, "Symbol18copy3_157");
  tapOn("Symbol18copy3_157", "w1", 200);
  // Sixty moves with the handle held turn the crank far enough.
  ok("drag Symbol2copy4_161/wh/ss 0 40 60");
  settle(1500);
  track();
  tapOn("Symbol18copy3_157", "mm");
  ASSERT_EQ(root().currentLabel(), "f3");
  go("f3", 5);
  useOn(2, "vhiSymbol10_538");
  EXPECT_TRUE(stoneLeftWithAllThree_);
  go("f1", 7);
  tapOn("hiSymbol2_316", "w2", 200);
  turnWheels("hiSymbol2_316", {6, 1, 9});  // 5 0 8
  takeFrom("hiSymbol2_316", "star1");
  // The crowbar behind the tile box, the crate in the cellar, the spray, the clock.
  go("f1", 1);
  tapOn("hiSymbol9_330", "w2", 200);
  for (const char* r : {"r4", "r4", "r1", "r2", "r3", "r4"}) tapOn("Symbol1_331", r, 700);
  settle(1000);
  tapOn("hiSymbol9_330", "cc", 200);
  takeFrom("hiSymbol9_330", "crowbar");
  go("f4", 1);
  useOn(28, "Symbol4copy5_549");
  tapOn("Symbol4copy5_549", "cc");
  tapOn("Symbol4copy5_549", "mm");
  ASSERT_EQ(root().currentLabel(), "f5");
  takeFrom("Symbol276_554", "stick");
  go("f5", 2);
  useOn(16, "bh__Symbol4_566");
  takeFrom("bh__Symbol4_566", "spary");
  go("f1", 4);
  useOn(13, "hiSymbol13_343");
  takeFrom("hiSymbol13_343", "key1");
  go("f1", 2);
  tapOn("hiSymbol17_386", "cc", 200);
  tapOn("hiSymbol17_386", "cc1", 200);
  useOn(15, "hiSymbol17_386");
  EXPECT_TRUE(MyVar::key2_hit);
  // The book into the shelf, the shelf sorted, its last book to the token board.
  go("f2", 4);
  tapOn("fnSymbol2_449", "w2", 500);
  tapOn("fnSymbol2_449", "w1", 200);
  select(9);
  tapOn("fnSymbol3_452", "w2", 200);
  sortShelf();
  takeFrom("fnSymbol3copy_454", "m12");
  go("f1", 8);
  for (const char* piece : {"s17", "s1", "s20", "s9", "s21", "s12", "s18", "s4"})
    tapOn("Symbol2copy5_438", piece, 600);
  settle(1000);
  takeFrom("hiSymbol20_429", "key2");
  go("f3", 3);
  useOn(20, "vhiSymbol6_531");
  takeFrom("vhiSymbol6_531", "broom1");
  go("f1", 2);
  useOn(25, "Symbol21copy_183");
  takeFrom("Symbol21copy_183", "top");
  go("f3", 1);
  useOn(26, "vhiSymbol2_485");
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16})
    tapOn("Symbol53_486", "a" + std::to_string(k), 100);
  settle(1000);
  takeFrom("vhiSymbol2_485", "tool");
  // The screwdriver behind the plaster, the seven pieces, the star behind the cover.
  go("f6", 2);
  useOn(27, "vbztSymbol6_589", "w1");
  EXPECT_TRUE(MyVar::tool1_hit);
  go("f3", 4);
  tapOn("vhiSymbol4_502", "w2", 200);
  for (const char* d : {"d3", "d2", "d1", "d1", "d2", "d4", "d3", "d4", "d4"})
    tapOn("Symbol1copy_503", d, 1100);
  settle(1000);
  takeFrom("vhiSymbol4_502", "tupe");
  go("f6", 2);
  takeFrom("vbztSymbol6_589", "star4");
  go("f6", 3);
  useOn(32, "vbztSymbol10_596");
  takeFrom("vbztSymbol10_596", "battery");
  go("f2", 2);
  tapOn("fnSymbol9_472", "cc", 200);
  useOn(21, "fnSymbol9_472");
  takeFrom("fnSymbol9_472", "spanner");
  go("f5", 1);
  tapOn("bh__Symbol2_556", "w2", 200);
  select(22);
  tapOn("Symbol3copy7_558", "w2", 200);
  // One pass of the dial, eight swaps.
  int dial = 1;
  for (auto [pos, piece] : std::vector<std::pair<int, const char*>>{
           {1, "m12"}, {3, "m2"}, {5, "m11"}, {6, "m9"}, {7, "m8"}, {8, "m7"}, {11, "m9"}, {18, "m3"}}) {
    for (; dial < pos; ++dial) tapOn("Symbol3copy7_558", "d1", 50);
    tapOn("Symbol3copy7_558", piece, 1100);
  }
  settle(1000);
  tapOn("bh__Symbol2_556", "cc", 200);
  takeFrom("bh__Symbol2_556", "paper");
  // The star token, and the last two stars.
  go("f1", 3);
  for (int phase = 1; phase <= 3; ++phase)
    for (int k = 1; k <= 5; ++k) tapOn("Symbol98_396", "d" + std::to_string(k), 1000);
  settle(1000);
  takeFrom("Symbol98_396", "shape");
  go("f2", 3);
  useOn(24, "fnSymbol5_570");
  takeFrom("fnSymbol5_570", "star2");
  go("f3", 2);
  tapOn("vhiSymbol8_533", "w2");
  takeFrom("vhiSymbol8_533", "star3");
  EXPECT_EQ(MyVar::IconCount, 4);
  // The lamp lit, four stars into the box, the final key.
  go("f2", 1);
  tapOn("Symbol20copy_186", "w2");
  tapOn("fnSymbol7_460", "w2", 200);
  for (int k = 0; k < 4; ++k) {
    select(5);
    tapOn("Symbol32_464", "pp", 100);
  }
  EXPECT_TRUE(MyVar::star_hit);
  settle(300);
  for (const char* star : {"d1", "d1", "d1", "d2", "d3", "d3", "d3", "d3"}) tapOn("Symbol32_464", star, 100);
  settle(3000);
  takeFrom("fnSymbol7_460", "finalkey");
  go("f1", 2);
  useOn(12, "hiSymbol22_442");
  EXPECT_EQ(root().currentLabel(), "finalpages");

  EXPECT_TRUE(root().array.empty());
  const int handedOut[] = {1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17, 19, 20, 21, 22, 23, 24,
                           25, 26, 27, 28, 29, 30, 32, 33};
  for (int id : handedOut) {
    const int times = id == 2 ? 2 : 1;
    EXPECT_EQ(entered_[id], times) << "item " << id << " entered the bar";
    EXPECT_EQ(left_[id], times) << "item " << id << " left the bar";
  }
  EXPECT_EQ(entered_.size(), std::size(handedOut));
}

}  // namespace
}  // namespace fh::testing
