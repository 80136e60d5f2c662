/*
 * Sorts times into fixed histogram steps and answers percentile queries by summing the steps from
 * the shortest up.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace quenby {

void FrameTimes::Count(Counts& counts, double ms) {
  // 16.67 ms lands in step 166. Limiting the value while it is still a double keeps the cast to an
  // index in range.
  const double step = std::floor(std::max(0.0, ms) * 10.0);
  counts[static_cast<size_t>(std::min<double>(step, kSteps))] += 1;
}

void FrameTimes::Add(double intervalMs, double drawMs) {
  if (shown_ > 0) Count(intervals_, intervalMs);
  Count(draws_, drawMs);
  ++shown_;
}

double FrameTimes::At(const Counts& counts, double share) {
  uint64_t total = 0;
  for (uint32_t c : counts) total += c;
  if (total == 0) return 0.0;
  // The smallest step that holds at least `share` of the frames, read at its upper edge.
  const double wanted = std::clamp(share, 0.0, 1.0) * static_cast<double>(total);
  uint64_t seen = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    seen += counts[i];
    // Without seen > 0, a share of 0 would stop at an empty first step.
    if (static_cast<double>(seen) >= wanted && seen > 0) {
      return static_cast<double>(std::min<size_t>(i + 1, kSteps)) / 10.0;
    }
  }
  return static_cast<double>(kSteps) / 10.0;
}

}  // namespace quenby
