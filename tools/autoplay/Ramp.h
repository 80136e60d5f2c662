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

}  // namespace quenby::autoplay
