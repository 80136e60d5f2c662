// How a list of levels' difficulty figures climbs: the rank correlation with the level
// order, and the steepest drop from one level to the next.
#pragma once

#include <cstddef>
#include <vector>

namespace quenby::autoplay {

// Spearman's rank correlation of the figures with their order (1: every level harder than
// the one before); ties share their mean rank. 0 for fewer than two figures.
double Spearman(const std::vector<double>& figures);

// The smallest figure[i] / figure[i - 1] over the list (1 or more: never easier than the
// level before; 0.85: one level is 15 % easier than the one before it), and the i where it
// is. 1 and 0 for fewer than two figures; a figure after a 0 counts as no drop.
struct Step {
  double ratio = 1.0;
  std::size_t at = 0;
};
Step WorstStep(const std::vector<double>& figures);

// What a ramp must be for the levels to feel harder one after another: a rank correlation
// with the level order of at least `spearman` over all the levels and of `lateSpearman`
// over the later half (judged over `fewestRanked` levels or more: a rank correlation of a
// handful says little), and no level more than `deepestDrop` easier than the one before.
struct RampRule {
  double spearman = 0.9;
  double lateSpearman = 0.8;
  double deepestDrop = 0.15;
  std::size_t fewestRanked = 8;
};

struct RampVerdict {
  double spearman = 0.0;
  double lateSpearman = 0.0;  // over the later half of the figures
  bool ranked = false;        // enough figures to judge the correlations
  Step worst;
  double drop = 0.0;  // 1 - worst.ratio, 0 when no level is easier than the one before
  bool ok = true;
};

RampVerdict JudgeRamp(const std::vector<double>& figures, const RampRule& rule = {});

}  // namespace quenby::autoplay
