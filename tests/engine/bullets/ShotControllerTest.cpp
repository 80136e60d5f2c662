#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "BulletWorld.h"

namespace quenby::engine::testing {
namespace {

// Which pattern fired at which frame: pattern i stands at x = i and fires one slow bullet
// per firing, so every new bullet names its pattern by where it is.
struct FireRecorder {
  struct Shot {
    int frame;
    int pattern;
  };
  std::set<uint64_t> seen;
  std::vector<Shot> shots;

  void Record(const BulletPool& pool, int frame) {
    pool.ForEachBullet([&](uint64_t id, Vec2 position, float) {
      if (seen.insert(id).second)
        shots.push_back({frame, static_cast<int>(std::lround(position.x))});
    });
    std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) {
      return a.frame != b.frame ? a.frame < b.frame : a.pattern < b.pattern;
    });
  }

  std::string Text() const {
    std::string out;
    for (const Shot& s : shots)
      out += "(" + std::to_string(s.frame) + "," + std::to_string(s.pattern) + ")";
    return out;
  }
};

struct ControllerWorld : BulletWorld {
  ShotController& controller = AddController();
  FireRecorder recorder;
  int frame = 0;

  // Adds an entry whose pattern fires one bullet that barely moves (`bullets` in a stream
  // `streamDelay` apart keeps it firing that long).
  ShotPattern& AddEntry(float afterDelay, int bullets = 1, float streamDelay = 0.0f) {
    const int index = static_cast<int>(controller.entries.size());
    ShotPattern& p =
        AddPattern(Stream(streamDelay), {static_cast<float>(index), 0.0f}, &controller.GetNode());
    p.bulletNum = bullets;
    p.bulletSpeed = 0.001f;
    controller.entries.push_back({p.GetNode().Handle(), afterDelay});
    return p;
  }

  void Start(float delay = 0.0f) {
    controller.StartShotRoutine(delay);
    recorder.Record(pool, frame);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      recorder.Record(pool, frame);  // labelled with the frame whose behaviours just ran
      ++frame;
    }
  }
};

// Frame indices below count frames whose behaviours ran after the start: entry k fires at
// the first frame whose game time has reached the sum of the earlier after-delays.
TEST(ShotController, FiresEntriesInRecordOrderAfterTheirDelays) {
  ControllerWorld w;
  w.controller.loop = false;
  w.AddEntry(0.5f);
  w.AddEntry(0.25f);
  w.AddEntry(1.0f);
  w.Start();
  w.Run(200);
  EXPECT_EQ(w.recorder.Text(), "(0,0)(30,1)(45,2)") << "expected entry 0 at once, 1 after 0.5 s, "
                                                       "2 after 0.75 s, and no loop";
  EXPECT_FALSE(w.controller.IsRunning()) << "the routine ends after the last after-delay";
}

TEST(ShotController, LoopsBackToTheFirstEntry) {
  ControllerWorld w;
  w.AddEntry(0.5f);
  w.AddEntry(0.5f);
  w.Start();
  w.Run(121);
  EXPECT_EQ(w.recorder.Text(), "(0,0)(30,1)(60,0)(90,1)(120,0)");
  EXPECT_TRUE(w.controller.IsRunning());
}

TEST(ShotController, ZeroAfterDelayFiresTheNextEntryInTheSameFrame) {
  ControllerWorld w;
  w.AddEntry(0.0f);
  w.AddEntry(-1.0f);
  w.AddEntry(1.0f);
  w.Start();
  EXPECT_EQ(w.recorder.Text(), "(0,0)(0,1)(0,2)");
}

TEST(ShotController, StartDelayWaitsBeforeTheFirstEntry) {
  ControllerWorld w;
  w.AddEntry(1.0f);
  w.Start(0.5f);
  w.Run(31);
  EXPECT_EQ(w.recorder.Text(), "(30,0)");
}

TEST(ShotController, RefusesToStartWithAWarningAndChangesNothing) {
  struct Case {
    const char* name;
    int patterns;          // entries holding a live pattern
    int destroyedEntries;  // entries whose pattern node was destroyed
    int emptyEntries;      // entries with no pattern at all
    bool loop;
    float afterDelay;
    bool startFirst;  // already running when asked
    const char* warning;
  };
  const Case cases[] = {
      {"empty list", 0, 0, 0, true, 1.0f, false, "the shot list is empty"},
      {"no entry holds a pattern", 0, 1, 1, true, 1.0f, false, "no entry holds a shot pattern"},
      {"loop with no after-delay", 2, 0, 0, true, 0.0f, false,
       "no entry has an after-delay above 0"},
      {"already running", 1, 0, 0, true, 1.0f, true, "already running"},
  };
  for (const Case& c : cases) {
    ControllerWorld w;
    w.controller.loop = c.loop;
    for (int i = 0; i < c.patterns; ++i) w.AddEntry(c.afterDelay, 5, 0.1f);
    for (int i = 0; i < c.destroyedEntries; ++i) {
      ShotPattern& p = w.AddEntry(c.afterDelay);
      w.scene.Destroy(p.GetNode().Handle());
    }
    for (int i = 0; i < c.emptyEntries; ++i)
      w.controller.entries.push_back({NodeHandle{}, c.afterDelay});
    if (c.startFirst) {
      w.Start();
      w.Run(3);
    }
    const size_t bulletsBefore = w.pool.LiveCount();
    const bool runningBefore = w.controller.IsRunning();
    const size_t warningsBefore = w.Warnings().size();

    w.controller.StartShotRoutine(0.0f);

    const auto warnings = w.Warnings();
    ASSERT_EQ(warnings.size(), warningsBefore + 1) << c.name << ": log was\n" << w.LogText();
    EXPECT_NE(warnings.back().find(c.warning), std::string::npos)
        << c.name << ": expected a warning containing \"" << c.warning << "\", got \""
        << warnings.back() << "\"";
    EXPECT_EQ(w.controller.IsRunning(), runningBefore) << c.name;
    EXPECT_EQ(w.pool.LiveCount(), bulletsBefore) << c.name << ": nothing may fire";
  }
}

TEST(ShotController, APatternStillFiringIsNotRestartedButItsDelayIsWaited) {
  ControllerWorld w;
  // Three bullets 0.6 s apart: still firing when its turn comes again after 1 s.
  ShotPattern& p = w.AddEntry(1.0f, 3, 0.6f);
  w.Start();
  w.Run(61);  // frame 60, t = 1.0: its turn comes again while it fires
  EXPECT_TRUE(p.IsShooting());
  w.Run(60);  // frame 120, t = 2.0: the ignored turn's delay has passed; it fires anew
  std::string frames;
  for (const auto& s : w.recorder.shots) frames += std::to_string(s.frame) + " ";
  EXPECT_EQ(frames, "0 36 72 120 ")
      << "bullets at 0, 0.6, 1.2 s from the first firing, none restarted at 1.0 s, the next "
         "firing at 2.0 s";
}

TEST(ShotController, EveryStartBeginsFromTheFirstEntry) {
  ControllerWorld w;
  w.AddEntry(1.0f, 50, 0.5f);
  w.AddEntry(1.0f, 50, 0.5f);
  w.Start();
  w.Run(61);  // entry 1 fired at 60
  w.controller.StopShotRoutineAndPlayingShots();
  EXPECT_FALSE(w.controller.IsRunning());
  for (const auto& e : w.controller.entries) {
    EXPECT_FALSE(w.scene.Get(e.pattern)->GetComponent<ShotPattern>()->IsShooting())
        << "stop finishes every pattern";
  }
  const size_t before = w.recorder.shots.size();
  w.Run(120);
  EXPECT_EQ(w.recorder.shots.size(), before)
      << "nothing fires after the stop: " << w.recorder.Text();

  w.Start();
  ASSERT_EQ(w.recorder.shots.size(), before + 1);
  EXPECT_EQ(w.recorder.shots.back().pattern, 0) << "the restart fires entry 0 first";
}

TEST(ShotController, RandomOrderFiresEveryEntryOncePerPass) {
  ControllerWorld w;
  w.controller.randomOrder = true;
  constexpr int kEntries = 5;
  for (int i = 0; i < kEntries; ++i) w.AddEntry(0.5f);
  w.Start();
  w.Run(30 * kEntries * 6 - 1);  // six whole passes
  ASSERT_EQ(w.recorder.shots.size(), static_cast<size_t>(kEntries * 6)) << w.recorder.Text();
  std::set<std::vector<int>> orders;
  for (int pass = 0; pass < 6; ++pass) {
    std::vector<int> order;
    for (int k = 0; k < kEntries; ++k)
      order.push_back(w.recorder.shots[pass * kEntries + k].pattern);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}))
        << "pass " << pass << ": " << w.recorder.Text();
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u) << "each pass draws a new order: " << w.recorder.Text();
}

TEST(ShotController, ADestroyedPatternIsSkippedAndItsDelayStillTaken) {
  ControllerWorld w;
  w.controller.loop = false;
  ShotPattern& gone = w.AddEntry(0.5f);
  w.AddEntry(0.5f);
  w.scene.Destroy(gone.GetNode().Handle());
  w.Start();
  w.Run(40);
  EXPECT_EQ(w.recorder.Text(), "(30,1)");
}

}  // namespace
}  // namespace quenby::engine::testing
