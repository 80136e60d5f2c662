// The ramp figures of the report: the rank correlation of the difficulty with the level
// order, the steepest drop from one level to the next, and the rule --check holds them to.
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

// The rule on a ramp: no level more than 15 % easier than the one before, and (over 8
// levels or more) a rank correlation of 0.9 over all of them and 0.8 over the later half.
TEST(RampTest, TheRuleCatchesAnEasierLevelAndAFlatOrder) {
  struct Case {
    const char* what;
    std::vector<double> figures;
    bool ok;
    double drop;
  };
  const Case cases[] = {
      {"every level harder", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true, 0.0},
      {"a level exactly 15 % easier passes", {1, 2, 3, 4, 5, 6, 7, 8, 20, 17}, true, 0.15},
      {"one 20 % easier fails", {1, 2, 3, 4, 5, 6, 7, 8, 10, 8}, false, 0.2},
      {"a copy of the first appended at the end",
       {2, 3, 4, 5, 6, 7, 8, 9, 2},
       false,
       1.0 - 2.0 / 9.0},
      {"a level after a zero easier than nothing before", {0, 0, 0, 1, 2, 3, 4, 5}, true, 0.0},
      {"hitless after a hit is a full drop", {0, 1, 0, 1, 2, 3, 4, 5}, false, 1.0},
      // Small steps down (under 15 %) all the way: no single drop, but a falling order.
      {"falling gently", {10, 9, 8.1, 7.3, 6.6, 5.9, 5.3, 4.8}, false, 1.0 - 5.9 / 6.6},
      // The first half climbs, the later half wanders by less than 10 % a step: all over,
      // 0.9 is met (0.959); the later half ranks at 0.667 only.
      {"the later half wanders",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10.4, 9.5, 10.8, 9.8, 11, 10.2, 11.2},
       false,
       1.0 - 9.8 / 10.8},
      {"too few levels to rank: only drops count", {5, 5, 6}, true, 0.0},
      {"too few levels, but a drop", {5, 3, 6}, false, 0.4},
  };
  for (const Case& c : cases) {
    const RampVerdict v = JudgeRamp(c.figures);
    EXPECT_EQ(v.ok, c.ok) << c.what << ": Spearman " << v.spearman << ", later half "
                          << v.lateSpearman << ", drop " << v.drop;
    EXPECT_NEAR(v.drop, c.drop, 1e-9) << c.what;
  }
  const RampVerdict wander = JudgeRamp(cases[7].figures);
  EXPECT_GE(wander.spearman, 0.9) << "the case must fail on the later half alone";
  EXPECT_LT(wander.lateSpearman, 0.8);
}

}  // namespace
}  // namespace quenby::autoplay
