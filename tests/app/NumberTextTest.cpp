#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/NumberText.h"

namespace quenby {
namespace {

TEST(NumberTextTest, WholeFiniteDecimalsAreRead) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"0", 0.0},  {"2.5", 2.5},    {"-3", -3.0},          {".5", 0.5},
      {"5.", 5.0}, {"1e3", 1000.0}, {"-1.25E-2", -0.0125},
  };
  for (const Case& c : cases) {
    double d = -99.0;
    EXPECT_TRUE(ParseFiniteNumber(c.text, d)) << c.text;
    EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    float f = -99.0f;
    EXPECT_TRUE(ParseFiniteNumber(c.text, f)) << c.text;
    EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
  }
}

TEST(NumberTextTest, AnythingElseIsRefusedAndLeavesTheTargetAlone) {
  // What strtod would take but a typed decimal number is not: space, plus, hexadecimal,
  // words, a trailing unit, and values beyond the type.
  const std::string refused[] = {"",   " 1", "1 ", "+1", "0x10", "0x1p3", "inf",   "nan",   "-inf",
                                 "1s", "1e", "e3", ".",  "--1",  "1,5",   "1e400", "1e-400"};
  for (const std::string& text : refused) {
    double d = 7.0;
    EXPECT_FALSE(ParseFiniteNumber(text, d)) << "'" << text << "'";
    EXPECT_EQ(d, 7.0) << "'" << text << "'";
  }
  // Within a double but beyond a float.
  for (const std::string text : {"1e39", "1e-50"}) {
    float f = 7.0f;
    EXPECT_FALSE(ParseFiniteNumber(text, f)) << text;
    EXPECT_EQ(f, 7.0f) << text;
    double d = 0.0;
    EXPECT_TRUE(ParseFiniteNumber(text, d)) << text;
  }
}

}  // namespace
}  // namespace quenby
