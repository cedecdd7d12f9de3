// Faults the fuzzers found, each as the smallest save or input that showed
// it, checked for the behaviour the fix gives.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "tests/shell/game_fixture.h"

namespace fh::testing {
namespace {

using FuzzFindings = GameTest;
using json = nlohmann::json;
constexpr int kIntMax = std::numeric_limits<int>::max();

// A list entry no int can hold was converted all the same (undefined).
// Now it makes the list as foreign as a word in it would: the field keeps
// its value, here the empty bar of a fresh start.
TEST_F(FuzzFindings, AListEntryNoIntCanHoldLeavesTheListAsItWas) {
  store().write("lastFrame", 4);
  store().write("array", json::array({3, 1e20}));
  store().write("arr", json::array({1e20}));  // a list of doubles takes it
  // Such a held list is not a save Continue can use; read back anyway, it changes nothing.
  ok("wait 6300\nexpect visible:root/loadbtn == false\n");
  root().array = {5};
  root().loadFun();
  EXPECT_EQ(root().array, std::vector<int>{5});
  ASSERT_EQ(root().arr.size(), 1u);
  EXPECT_EQ(root().arr[0], 1e20);
}

// A saved clock at the end of the int overflowed on the next second.
TEST_F(FuzzFindings, TheClockAndScoreStandStillAtTheEndOfTheInt) {
  store().write("lastFrame", 4);
  store().write("array", json::array());
  store().write("timerunss", kIntMax - 1);
  store().write("score", kIntMax - 10);
  ok("wait 6300\ntap root/loadbtn\nwait 3000\n");
  EXPECT_EQ(root().timerunss, kIntMax);
  EXPECT_EQ(root().score, kIntMax);
}

}  // namespace
}  // namespace fh::testing
