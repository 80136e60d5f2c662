// Interval, Timer and the scheduler's firing order, all on game time advanced the way the
// engine does it: one Advance per 1/60 s frame with the summed clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/rx/Rx.h"

namespace quenby::engine {
namespace {

// Advances like Engine::RunFrame: the clock sums whole frames, then the scheduler runs.
struct FrameClock {
  Scheduler scheduler;
  double seconds = 0.0;
  int frame = 0;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      seconds += kFrameSeconds;
      // The frame number goes up before Advance, so a callback reads the number of the frame it
      // runs in, counting from 1.
      ++frame;
      scheduler.Advance(seconds);
    }
  }
};

TEST(IntervalTest, HundredMillisecondsGivesTenTicksPerSecondWithoutDrift) {
  FrameClock clock;
  std::vector<int> tickFrames;
  std::vector<int64_t> values;
  Interval(clock.scheduler, 0.1).Subscribe([&](const int64_t& v) {
    values.push_back(v);
    tickFrames.push_back(clock.frame);
  });
  clock.Frames(60);
  ASSERT_EQ(values.size(), 10u) << "ticks in the first second";
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i], static_cast<int64_t>(i));
    // A period of 0.1 s is six frames of 1/60 s, so tick 0 falls on frame 6 and tick 9 on frame
    // 60.
    EXPECT_EQ(tickFrames[i], static_cast<int>(6 * (i + 1))) << "tick " << i;
  }
  // Ten minutes of frames: still exactly ten per second, the last on the very last frame.
  clock.Frames(60 * 600 - 60);
  EXPECT_EQ(values.size(), 6000u);
  // If rounding in the summed clock pushed the final tick one frame later, the count would be 5999
  // and the last tick would sit on frame 35994.
  EXPECT_EQ(tickFrames.back(), 36000);
}

TEST(IntervalTest, FrameSpanningSeveralPeriodsCatchesUp) {
  Scheduler scheduler;
  std::vector<int64_t> values;
  Interval(scheduler, 0.1).Subscribe([&](const int64_t& v) { values.push_back(v); });
  // One Advance passes the ends of three periods, at 0.1, 0.2 and 0.3. Each is delivered as its
  // own tick with its own number, not merged into one.
  scheduler.Advance(0.35);
  EXPECT_EQ(values, (std::vector<int64_t>{0, 1, 2}));
  // The argument is the clock's new time, not a step, so this moves on by 0.05 and completes just
  // one more period.
  scheduler.Advance(0.4);
  EXPECT_EQ(values.size(), 4u) << "the fourth period ends at 0.4";
}

TEST(IntervalTest, WhereDropsTicksWhileThePredicateFails) {
  FrameClock clock;
  // Captured by reference, so the predicate sees the current value at every tick. The interval
  // keeps running while ticks are dropped, which is why counting resumes at frame 42 on the old
  // rhythm, not six frames after frame 40.
  bool dead = false;
  std::vector<int> counted;
  Interval(clock.scheduler, 0.1)
      .Where([&](const int64_t&) { return !dead; })
      .Subscribe([&](const int64_t&) { counted.push_back(clock.frame); });
  clock.Frames(20);
  dead = true;  // frames 21..40: the ticks of frames 24, 30, 36 are dropped
  clock.Frames(20);
  dead = false;
  clock.Frames(20);
  EXPECT_EQ(counted, (std::vector<int>{6, 12, 18, 42, 48, 54, 60}));
}

TEST(TimerTest, FiresOnceAfterItsDelayThenCompletes) {
  FrameClock clock;
  std::vector<int> valueFrames;
  int completions = 0;
  Disposable handle = Timer(clock.scheduler, 1.0)
                          .Subscribe([&](const int64_t&) { valueFrames.push_back(clock.frame); },
                                     [&] { ++completions; });
  clock.Frames(59);
  EXPECT_TRUE(valueFrames.empty()) << "fired before one second";
  EXPECT_FALSE(handle.IsDisposed());
  // This runs on to frame 180, three seconds in all, so a timer that repeated would have fired
  // again at frames 120 and 180.
  clock.Frames(121);
  EXPECT_EQ(valueFrames, (std::vector<int>{60}));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(handle.IsDisposed()) << "a completed subscription reports itself ended";
  EXPECT_EQ(clock.scheduler.PendingCount(), 0u);
}

TEST(SchedulerTest, FiresByDueTimeThenCreationOrder) {
  Scheduler scheduler;
  std::string order;
  // The first timer made is due after the next two, so the result cannot come from creation order
  // alone. That order only settles the tie between b and c.
  scheduler.Schedule(0.2, [&] { order += 'a'; });
  scheduler.Schedule(0.1, [&] { order += 'b'; });
  scheduler.Schedule(0.1, [&] { order += 'c'; });
  scheduler.SchedulePeriodic(0.15, [&] { order += 'p'; });
  scheduler.Advance(0.3);
  EXPECT_EQ(order, "bcpap") << "due 0.1, 0.1, 0.15, 0.2, 0.3";
}

TEST(SchedulerTest, TimerMadeDuringACallbackWaitsForTheNextAdvance) {
  Scheduler scheduler;
  std::vector<std::string> log;
  scheduler.Schedule(0.1, [&] {
    log.push_back("outer");
    // A zero delay is due at once, yet it must wait for the next Advance. Otherwise a callback
    // that kept scheduling itself this way would never let Advance return. Now reads 1.5, the time
    // of the Advance that runs it, not the time it was due.
    scheduler.Schedule(0.0, [&] { log.push_back("inner at " + std::to_string(scheduler.Now())); });
  });
  scheduler.Advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
  scheduler.Advance(1.5);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner at 1.500000"}));
}

TEST(SchedulerTest, DisposingInsideACallbackStopsThatTimerAndOthers) {
  Scheduler scheduler;
  int selfTicks = 0;
  int otherFired = 0;
  // Both handles are declared before the callback that captures them by reference, because they
  // are assigned only after it has been created.
  Disposable self;
  Disposable other;
  self = scheduler.SchedulePeriodic(0.1, [&] {
    if (++selfTicks == 3) {
      self.Dispose();
      self.Dispose();  // twice: harmless
      other.Dispose();
    }
  });
  other = scheduler.Schedule(0.35, [&] { ++otherFired; });  // due after tick 3
  // All these timers are already due when this Advance starts. Tick 3 at 0.3 disposes the one due
  // at 0.35, so the scheduler has to check for disposal right before each firing, not just when it
  // picks what is due.
  scheduler.Advance(1.0);
  EXPECT_EQ(selfTicks, 3);
  EXPECT_EQ(otherFired, 0) << "disposed by an earlier callback of the same Advance";
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  EXPECT_TRUE(self.IsDisposed());
}

TEST(SchedulerTest, HandlesOutliveTheScheduler) {
  // Declared outside the block so that it outlives the scheduler that its subscription runs on.
  Disposable handle;
  {
    Scheduler scheduler;
    handle = Interval(scheduler, 0.1).Subscribe([](const int64_t&) {});
  }
  handle.Dispose();  // must not touch the dead scheduler (ASan checks)
  EXPECT_TRUE(handle.IsDisposed());
}

}  // namespace
}  // namespace quenby::engine
