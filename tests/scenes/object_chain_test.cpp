// The whole object chain, played from New Game to the final screen, with the
// puzzles solved through their stand-ins: every object is found where the
// catalogue says, used where it belongs, and enters and leaves the bar once
// (the stone comes back once, after the knife, and leaves for good at its
// third throw).
#include <gtest/gtest.h>

#include <map>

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
  void solveWith(const std::string& standIn, int item = 0) {
    if (item) select(item);
    tapOn(standIn, "solve", 6000);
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
  solveWith("Symbol8copy2_115");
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
  solveWith("Symbol3copy3_124");
  takeFrom("Symbol3copy3_124", "lock");
  // The bedroom door: the lock, the cover, the crank.
  go("main", 7);
  useOn(1, "Symbol18copy3_157");
  tapOn("Symbol18copy3_157", "w1", 200);
  solveWith("Symbol2copy4_161");
  tapOn("Symbol18copy3_157", "mm");
  ASSERT_EQ(root().currentLabel(), "f3");
  go("f3", 5);
  useOn(2, "vhiSymbol10_538");
  EXPECT_TRUE(stoneLeftWithAllThree_);
  go("f1", 7);
  solveWith("hiSymbol2_316");
  takeFrom("hiSymbol2_316", "star1");
  // The crowbar behind the tile box, the crate in the cellar, the spray, the clock.
  go("f1", 1);
  tapOn("hiSymbol9_330", "w2", 200);
  solveWith("Symbol1_331");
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
  solveWith("fnSymbol2_449", 9);
  solveWith("fnSymbol2_449");
  takeFrom("fnSymbol2_449", "m12");
  go("f1", 8);
  solveWith("Symbol2copy5_438");
  takeFrom("hiSymbol20_429", "key2");
  go("f3", 3);
  useOn(20, "vhiSymbol6_531");
  takeFrom("vhiSymbol6_531", "broom1");
  go("f1", 2);
  useOn(25, "Symbol21copy_183");
  takeFrom("Symbol21copy_183", "top");
  go("f3", 1);
  useOn(26, "vhiSymbol2_485");
  solveWith("Symbol53_486");
  takeFrom("vhiSymbol2_485", "tool");
  // The screwdriver behind the plaster, the seven pieces, the star behind the cover.
  go("f6", 2);
  useOn(27, "vbztSymbol6_589", "w1");
  EXPECT_TRUE(MyVar::tool1_hit);
  go("f3", 4);
  tapOn("vhiSymbol4_502", "w2", 200);
  solveWith("Symbol1copy_503");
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
  solveWith("Symbol3copy7_558", 22);
  solveWith("Symbol3copy7_558");
  tapOn("bh__Symbol2_556", "cc", 200);
  takeFrom("bh__Symbol2_556", "paper");
  // The star token, and the last two stars.
  go("f1", 3);
  solveWith("Symbol98_396");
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
  for (int k = 0; k < 4; ++k) solveWith("Symbol32_464", 5);
  EXPECT_TRUE(MyVar::star_hit);
  solveWith("Symbol32_464");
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
