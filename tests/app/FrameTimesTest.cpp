// The window's frame statistics: what share of shown frames came within a time.
#include <gtest/gtest.h>

#include <vector>

#include "app/FrameTimes.h"

namespace quenby {
namespace {

struct Case {
  const char* what;
  std::vector<double> intervalsMs;  // after a first frame, which has no interval
  double share;
  double expectedMs;  // the upper edge of the 0.1 ms step holding that share
};

TEST(FrameTimesTest, ShareOfFramesWithinATime) {
  const Case cases[] = {
      {"steady 60 Hz", {16.65, 16.68, 16.66, 16.70}, 0.5, 16.7},
      {"one late frame is the 99th percentile of few", {16.6, 16.6, 16.6, 40.2}, 0.99, 40.3},
      {"the median ignores it", {16.6, 16.6, 16.6, 40.2}, 0.5, 16.7},
      {"longer than the steps count at their end", {250.0}, 0.5, 100.0},
      {"nothing counted", {}, 0.5, 0.0},
  };
  for (const Case& c : cases) {
    FrameTimes times;
    times.Add(0.0, 1.0);  // the first frame
    for (double ms : c.intervalsMs) times.Add(ms, 2.0);
    EXPECT_NEAR(times.IntervalAt(c.share), c.expectedMs, 1e-9) << c.what;
    EXPECT_EQ(times.Shown(), c.intervalsMs.size() + 1) << c.what;
  }
}

TEST(FrameTimesTest, DrawingTimesCountEveryFrameIncludingTheFirst) {
  FrameTimes times;
  times.Add(123.0, 9.95);
  times.Add(16.75, 2.04);
  times.Add(16.72, 2.06);
  EXPECT_NEAR(times.DrawAt(0.5), 2.1, 1e-9);
  EXPECT_NEAR(times.DrawAt(1.0), 10.0, 1e-9);
  EXPECT_NEAR(times.IntervalAt(1.0), 16.8, 1e-9) << "the first frame's interval is not one";
}

}  // namespace
}  // namespace quenby
