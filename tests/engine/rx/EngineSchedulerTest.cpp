// Through the engine's frame: timers run on game time, which stops while the app is in the
// background.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/rx/Timers.h"

namespace quenby::engine {
namespace {

TEST(EngineSchedulerTest, IntervalTicksTenTimesASecondAndStopsWhilePaused) {
  Engine engine(Platform{}, 1);
  int ticks = 0;
  Interval(engine.scheduler, 0.1).Subscribe([&](const int64_t&) { ++ticks; });
  engine.Start();
  for (int i = 0; i < 60; ++i) engine.RunFrame({});
  EXPECT_EQ(ticks, 10) << "after one second of frames";
  InputEvent pause;
  pause.kind = InputEventKind::AppPause;
  InputEvent resume;
  resume.kind = InputEventKind::AppResume;
  engine.RunFrame({pause});
  for (int i = 0; i < 120; ++i) engine.RunFrame({});
  EXPECT_EQ(ticks, 10) << "ticks while the app is in the background";
  engine.RunFrame({resume});  // this frame runs again
  for (int i = 0; i < 59; ++i) engine.RunFrame({});
  EXPECT_EQ(ticks, 20);
}

}  // namespace
}  // namespace quenby::engine
