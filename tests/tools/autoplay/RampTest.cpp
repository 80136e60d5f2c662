// The ramp figures of the report: the rank correlation of the difficulty with the level
// order, and the steepest drop from one level to the next.
#include <gtest/gtest.h>

#include "autoplay/Ramp.h"

namespace quenby::autoplay {
namespace {

TEST(RampTest, SpearmanRanksTheFiguresAgainstTheirOrder) {
  struct Case {
    const char* what;
    std::vector<double> figures;
    double expected;
  };
  const Case cases[] = {
      {"rising", {1, 2, 3, 4}, 1.0},
      {"rising but not evenly: ranks alone count", {0.1, 5, 5.5, 90}, 1.0},
      {"falling", {9, 7, 2}, -1.0},
      {"one swap in five", {1, 3, 2, 4, 5}, 0.9},
      // Ranks of {2, 1, 1, 3}: 3, 1.5, 1.5, 4; Pearson of those against 1..4.
      {"a tie shares its mean rank", {2, 1, 1, 3}, 0.31622776601683794},
      {"all equal: no order at all", {4, 4, 4}, 0.0},
      {"one level", {3}, 0.0},
      {"none", {}, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Spearman(c.figures), c.expected, 1e-9) << c.what;
  }
}

TEST(RampTest, WorstStepIsTheSteepestDropAndWhereItIs) {
  struct Case {
    const char* what;
    std::vector<double> figures;
    double ratio;
    size_t at;
  };
  const Case cases[] = {
      {"never easier", {1, 2, 2, 3}, 1.0, 0},
      {"the deeper of two drops", {10, 9, 12, 6, 8}, 0.5, 3},
      {"15 % easier", {20, 17}, 0.85, 1},
      {"after a zero there is nothing to drop from", {0, 3, 2.7}, 0.9, 2},
      {"one level", {5}, 1.0, 0},
  };
  for (const Case& c : cases) {
    const Step s = WorstStep(c.figures);
    EXPECT_NEAR(s.ratio, c.ratio, 1e-12) << c.what;
    EXPECT_EQ(s.at, c.at) << c.what;
  }
}

}  // namespace
}  // namespace quenby::autoplay
