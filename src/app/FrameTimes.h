// How steadily a window shows its frames: the time between one shown frame and the next,
// and how long each took to draw, kept as counts in 0.1 ms steps up to 100 ms (anything
// longer counts as 100 ms), so a run of any length adds nothing to memory.
#pragma once

#include <array>
#include <cstdint>

namespace quenby {

class FrameTimes {
 public:
  // Adds one shown frame: milliseconds since the frame shown before it (ignored for the
  // first) and the milliseconds its drawing took.
  void Add(double intervalMs, double drawMs);

  uint64_t Shown() const { return shown_; }
  // The interval or drawing time below which `share` (0..1) of the frames fall, in ms;
  // 0 with nothing counted.
  double IntervalAt(double share) const { return At(intervals_, share); }
  double DrawAt(double share) const { return At(draws_, share); }

 private:
  static constexpr int kSteps = 1000;  // 0.1 ms each
  using Counts = std::array<uint32_t, kSteps + 1>;
  static void Count(Counts& counts, double ms);
  static double At(const Counts& counts, double share);

  Counts intervals_{};
  Counts draws_{};
  uint64_t shown_ = 0;
};

}  // namespace quenby
