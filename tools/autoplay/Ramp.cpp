/*
 * Turns a list of figures into a verdict by two measures: how well their ranks follow the list
 * order, overall and in the later half, and how deep the worst single fall is. The verdict joins
 * both, but short lists are judged by the fall alone.
 */
#include "autoplay/Ramp.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quenby::autoplay {

namespace {

// Sorts indices rather than values, so each rank can be put back at its figure's place. Equal
// figures share the mean of their ranks: 3, 1, 3 gives 2.5, 1, 2.5.
std::vector<double> Ranks(const std::vector<double>& values) {
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
    const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
    for (size_t k = i; k <= j; ++k) ranks[order[k]] = mean;
    i = j + 1;
  }
  return ranks;
}

}  // namespace

double Spearman(const std::vector<double>& figures) {
  const size_t n = figures.size();
  if (n < 2) return 0.0;
  std::vector<double> position(n);
  std::iota(position.begin(), position.end(), 1.0);
  const std::vector<double> ranks = Ranks(figures);
  // Pearson's correlation of the ranks, which stays right with ties.
  const double mean = (static_cast<double>(n) + 1.0) / 2.0;
  double sxy = 0.0, sxx = 0.0, syy = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double x = position[i] - mean, y = ranks[i] - mean;
    sxy += x * y;
    sxx += x * x;
    syy += y * y;
  }
  // If all figures are equal, their ranks do not vary and the division would be by zero.
  return syy > 0.0 ? sxy / std::sqrt(sxx * syy) : 0.0;
}

RampVerdict JudgeRamp(const std::vector<double>& figures, const RampRule& rule) {
  RampVerdict v;
  v.spearman = Spearman(figures);
  // With an odd count the middle figure belongs to the later half: nine figures give the last
  // five.
  const std::vector<double> late(figures.begin() + static_cast<std::ptrdiff_t>(figures.size() / 2),
                                 figures.end());
  v.lateSpearman = Spearman(late);
  v.ranked = figures.size() >= rule.fewestRanked;
  v.worst = WorstStep(figures);
  v.drop = std::max(0.0, 1.0 - v.worst.ratio);
  // A hair of rounding must not turn a drop of exactly the limit into a failure.
  v.ok = v.drop <= rule.deepestDrop + 1e-9 &&
         (!v.ranked || (v.spearman >= rule.spearman && v.lateSpearman >= rule.lateSpearman));
  return v;
}

Step WorstStep(const std::vector<double>& figures) {
  // Starting from ratio 1, only a real fall is noted, and the first of equal falls is kept. For
  // 10, 20, 17 the result is 0.85 at index 2.
  Step worst;
  for (size_t i = 1; i < figures.size(); ++i) {
    if (figures[i - 1] <= 0.0) continue;
    const double ratio = figures[i] / figures[i - 1];
    if (ratio < worst.ratio) worst = {ratio, i};
  }
  return worst;
}

}  // namespace quenby::autoplay
