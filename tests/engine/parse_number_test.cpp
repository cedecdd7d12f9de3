#include "engine/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fh {
namespace {

struct Case {
  const char* text;
  size_t used;     // characters read; 0: no number
  double value;
};

// What readNumber takes from the start of a text, and what it leaves.
TEST(ParseNumber, ReadsTheLongestNumberAtTheStart) {
  const Case cases[] = {
      {"0", 1, 0},
      {"42", 2, 42},
      {"-3751", 5, -3751},
      {"0.5", 3, 0.5},
      {".5", 2, 0.5},
      {"3.", 2, 3},
      {"-0.25 10", 5, -0.25},  // a viewBox: stops at the space
      {"1e3", 3, 1000},
      {"1E+2", 4, 100},
      {"2.5e-1,", 6, 0.25},
      {"2e", 1, 2},            // an exponent without digits is not part of it
      {"2e+", 1, 2},
      {"7px", 1, 7},
      {"1.5.5", 3, 1.5},
      {"0x10", 1, 0},          // no hexadecimal: the 0, then an x
      {"", 0, 0},
      {"-", 0, 0},
      {".", 0, 0},
      {"-.", 0, 0},
      {"+1", 0, 0},            // no leading plus, as from_chars
      {" 1", 0, 0},            // no leading space
      {"e5", 0, 0},
      {"inf", 0, 0},
      {"nan", 0, 0},
      {"1e400", 0, 0},         // does not fit in a double
      {"-1e400", 0, 0},
      {"1e-400", 0, 0},        // too small to be anything but zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    const std::string s = c.text;
    double v = -99;
    const char* end = readNumber(s.data(), s.data() + s.size(), v);
    if (c.used == 0) {
      EXPECT_EQ(end, nullptr);
      EXPECT_EQ(v, -99);  // left alone
    } else {
      ASSERT_NE(end, nullptr);
      EXPECT_EQ(size_t(end - s.data()), c.used);
      EXPECT_EQ(v, c.value);
    }
  }
}

// The text given may run on in memory: nothing past `last` is read.
TEST(ParseNumber, StopsAtTheEndItIsGiven) {
  const std::string s = "12345e7";
  double v = 0;
  EXPECT_EQ(readNumber(s.data(), s.data() + 3, v), s.data() + 3);
  EXPECT_EQ(v, 123);
  EXPECT_EQ(readNumber(s.data(), s.data() + 6, v), s.data() + 5);  // "12345e" without its 7
  EXPECT_EQ(v, 12345);
}

TEST(ParseNumber, WholeTextOnly) {
  EXPECT_EQ(parseWholeNumber("420"), 420);
  EXPECT_EQ(parseWholeNumber("-0.125"), -0.125);
  EXPECT_EQ(parseWholeNumber("0.1"), 0.1);  // rounded as the compiler rounds the literal
  EXPECT_EQ(parseWholeNumber("1.7976931348623157e308"), 1.7976931348623157e308);
  for (const char* bad : {"", "1 ", " 1", "1x", "+1", "1e", "--1", "inf"})
    EXPECT_FALSE(parseWholeNumber(bad).has_value()) << bad;
}

}  // namespace
}  // namespace fh
