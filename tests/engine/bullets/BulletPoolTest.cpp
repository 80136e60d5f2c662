#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BulletWorld.h"
#include "support/BulletShower.h"

namespace quenby::engine::testing {
namespace {

struct Seen {
  Vec2 position;
  float speed = 0;
};

std::map<uint64_t, Seen> Snapshot(const BulletPool& pool) {
  std::map<uint64_t, Seen> out;
  pool.ForEachBullet([&](uint64_t id, Vec2 p, float s) { out[id] = {p, s}; });
  return out;
}

// The per-frame loops exist in a baseline form and, where the processor has AVX2, a wider
// one; the rules must come out the same from both.
template <typename Body>
void UnderEveryVectorCode(Body&& body) {
  for (const bool baseline : {false, true}) {
    BulletPool::Options options;
    options.baselineVectorCode = baseline;
    SCOPED_TRACE("vector code " + std::string(BulletPool(options).VectorCodeName()));
    body(options);
    if (::testing::Test::HasFatalFailure()) break;
  }
}

struct PoolWorld : BulletWorld {
  // Nothing leaves unless a test wants it.
  explicit PoolWorld(const BulletPool::Options& options = {}) : BulletWorld(options) {
    pool.fieldMargin = 1000.0f;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) pool.Update(kDt, *camera);
  }
};

TEST(BulletPool, SpeedFollowsAccelerationAndItsLimits) {
  struct Case {
    const char* name;
    float speed, accel;
    bool useMax;
    float max;
    bool useMin;
    float min;
    int frames;
    float expected;
  };
  const Case cases[] = {
      {"no limits", 1.0f, 1.0f, false, 0, false, 0, 60, 2.0f},
      {"upper limit caps", 1.0f, 3.0f, true, 2.0f, false, 0, 120, 2.0f},
      {"negative acceleration stops at the lower limit", 3.0f, -2.0f, false, 0, true, 1.0f, 300,
       1.0f},
      {"lower limit above the upper one wins", 1.0f, 5.0f, true, 2.0f, true, 3.0f, 60, 3.0f},
      {"lower limit above the upper one wins without acceleration", 1.0f, 0.0f, true, 2.0f, true,
       3.0f, 1, 3.0f},
      {"switched-off limits are ignored", 3.0f, -2.0f, false, 2.5f, false, 1.0f, 60, 1.0f},
  };
  for (const Case& c : cases) {
    PoolWorld w;
    BulletSpawn b;
    b.speed = c.speed;
    b.acceleration = c.accel;
    b.useMaxSpeed = c.useMax;
    b.maxSpeed = c.max;
    b.useMinSpeed = c.useMin;
    b.minSpeed = c.min;
    const uint64_t id = w.pool.Spawn(b);
    w.Step(c.frames);
    Vec2 p;
    float speed = 0;
    ASSERT_TRUE(w.pool.GetBullet(id, p, speed)) << c.name;
    EXPECT_NEAR(speed, c.expected, 1e-4f) << c.name << ": after " << c.frames << " frames";
  }
}

// Each table counts its bullets' moments from an epoch that it moves on every 64 s of
// flight; a bullet fired just before such a move must still pause, move on and go on the
// frames it names.
TEST(BulletPool, PauseWindowStopsAndResumesWithTheSameSpeed) {
  UnderEveryVectorCode([](const BulletPool::Options& options) {
    for (const int framesBefore : {0, 3810}) {
      SCOPED_TRACE("fired after " + std::to_string(framesBefore) + " frames of flight");
      PoolWorld w(options);
      // Keeps the clock of the table the bullet under test goes to running (an accelerating
      // bullet shares it).
      BulletSpawn keeper;
      keeper.speed = 0;
      keeper.acceleration = 0.001f;
      if (framesBefore > 0) w.pool.Spawn(keeper);
      w.Step(framesBefore);
      BulletSpawn b;
      b.position = {0, 0};
      b.directionDegrees = 0;
      b.speed = 1.0f;
      b.acceleration = 0.5f;
      b.usePauseAndResume = true;
      b.pauseTime = 1.0f;
      b.resumeTime = 2.0f;
      b.lifetimeSeconds = 3.0f;
      const uint64_t id = w.pool.Spawn(b);
      auto state = [&] {
        Seen s;
        EXPECT_TRUE(w.pool.GetBullet(id, s.position, s.speed));
        return s;
      };
      w.Step(59);  // age 59/60 s: still moving
      const Seen before = state();
      w.Step(1);  // age 1 s: paused from here
      const Seen atPause = state();
      EXPECT_EQ(atPause.position.x, before.position.x) << "the frame at 1 s already stands still";
      w.Step(59);
      const Seen late = state();
      EXPECT_EQ(late.position.x, atPause.position.x) << "no movement inside the window";
      EXPECT_EQ(late.speed, atPause.speed) << "no acceleration inside the window";
      EXPECT_NEAR(atPause.speed, 1.0f + 0.5f * 59.0f / 60.0f, 1e-4f);
      w.Step(1);  // age 2 s: moves on
      const Seen resumed = state();
      EXPECT_GT(resumed.position.x, late.position.x);
      EXPECT_NEAR(resumed.speed, atPause.speed + 0.5f / 60.0f, 1e-5f)
          << "it moves on with the speed it had";
      w.Step(59);
      EXPECT_TRUE(w.pool.IsLive(id)) << "179 frames are below its 3 s";
      w.Step(1);
      EXPECT_FALSE(w.pool.IsLive(id)) << "180 frames reach 3 s";
    }
  });
}

TEST(BulletPool, PauseWindowThatCannotOpenIsIgnored) {
  struct Case {
    float pause, resume;
  };
  for (const Case c : {Case{-1.0f, 2.0f}, Case{2.0f, 2.0f}, Case{3.0f, 1.0f}}) {
    PoolWorld w;
    BulletSpawn b;
    b.directionDegrees = 0;
    b.speed = 1.0f;
    b.usePauseAndResume = true;
    b.pauseTime = c.pause;
    b.resumeTime = c.resume;
    const uint64_t id = w.pool.Spawn(b);
    w.Step(240);
    Seen s;
    ASSERT_TRUE(w.pool.GetBullet(id, s.position, s.speed));
    EXPECT_NEAR(s.position.x, 4.0f, 1e-3f) << "pause " << c.pause << " resume " << c.resume;
  }
}

TEST(BulletPool, TurnsAtItsTurnRate) {
  PoolWorld w;
  BulletSpawn b;
  b.directionDegrees = 0;
  b.speed = 1.0f;
  b.turnDegreesPerSecond = 90.0f;
  const uint64_t id = w.pool.Spawn(b);
  w.Step(60);  // a quarter circle of radius 2/pi
  Seen s;
  ASSERT_TRUE(w.pool.GetBullet(id, s.position, s.speed));
  const float r = 2.0f / kPi;
  EXPECT_NEAR(s.position.x, r, 0.02f);
  EXPECT_NEAR(s.position.y, r, 0.02f);
}

TEST(BulletPool, HomingTurnsTowardsTheTargetAtMostItsTurnSpeed) {
  UnderEveryVectorCode([](const BulletPool::Options& options) {
    PoolWorld w(options);
    Vec2 target{10.0f, 0.0f};
    w.pool.SetTargetFinder([&](std::string_view tag, Vec2& where) {
      where = target;
      return tag == "Player";
    });
    BulletSpawn b;
    b.directionDegrees = -90;  // starts at right angles to the target
    b.speed = 0.001f;
    b.homingDegreesPerSecond = 45.0f;
    b.homingTarget = w.pool.TargetIndex("Player");
    const uint64_t id = w.pool.Spawn(b);
    Seen start;
    w.pool.GetBullet(id, start.position, start.speed);
    w.Step(60);
    Seen s;
    w.pool.GetBullet(id, s.position, s.speed);
    const Vec2 lastStep = s.position - start.position;
    EXPECT_NEAR(DegreesFromDirection(lastStep), -90.0f + 22.5f, 1.0f)
        << "the mean heading over a second that turned 45 degrees";
    w.Step(120);  // long enough to face it: it then flies straight at it
    Seen a, c;
    w.pool.GetBullet(id, a.position, a.speed);
    w.Step(1);
    w.pool.GetBullet(id, c.position, c.speed);
    EXPECT_NEAR(DegreesFromDirection(c.position - a.position),
                DegreesFromDirection(target - a.position), 0.01f);
  });
}

TEST(BulletPool, WeavingSwingsTheHeadingByItsAmplitudeAndComesBack) {
  UnderEveryVectorCode([](const BulletPool::Options& options) {
    PoolWorld w(options);
    BulletSpawn b;
    b.directionDegrees = -90;
    b.speed = 1.0f;
    b.waveAmplitudeDegrees = 30.0f;
    b.waveFrequency = 1.0f;
    const uint64_t id = w.pool.Spawn(b);
    auto headingAfter = [&](int frames) {
      Seen before, after;
      w.Step(frames - 1);
      w.pool.GetBullet(id, before.position, before.speed);
      w.Step(1);
      w.pool.GetBullet(id, after.position, after.speed);
      return DegreesFromDirection(after.position - before.position);
    };
    // Frame n moves along the heading at phase n/60 of a cycle.
    EXPECT_NEAR(headingAfter(15), -90.0f + 30.0f, 0.05f) << "a quarter cycle: the full swing";
    EXPECT_NEAR(headingAfter(15), -90.0f, 0.05f) << "half a cycle: back on course";
    EXPECT_NEAR(headingAfter(15), -90.0f - 30.0f, 0.05f) << "three quarters: the other side";
    EXPECT_NEAR(headingAfter(15), -90.0f, 0.05f) << "one cycle";
    for (int cycle = 0; cycle < 20; ++cycle) headingAfter(60);
    EXPECT_NEAR(headingAfter(15), -90.0f + 30.0f, 0.05f)
        << "21 cycles on, neither the swing nor the course has drifted";
  });
}

// What tools read as a bullet's velocity is how far it moves over the next frame, per
// second, whatever rule moves it; a bullet inside its pause window reads as standing still.
TEST(BulletPool, FlightVelocityIsTheMotionOfTheNextFrame) {
  struct Case {
    const char* name;
    BulletSpawn spawn;
    int framesBefore;
    bool standing;
  };
  auto spawn = [](auto edit) {
    BulletSpawn b;
    b.directionDegrees = 30.0f;
    b.speed = 1.5f;
    b.radius = 0.07f;
    edit(b);
    return b;
  };
  const Case cases[] = {
      {"straight", spawn([](BulletSpawn&) {}), 10, false},
      {"turning", spawn([](BulletSpawn& b) { b.turnDegreesPerSecond = 40.0f; }), 30, false},
      {"accelerating", spawn([](BulletSpawn& b) { b.acceleration = 2.0f; }), 30, false},
      {"weaving", spawn([](BulletSpawn& b) {
         b.waveAmplitudeDegrees = 30.0f;
         b.waveFrequency = 1.0f;
       }),
       20, false},
      {"homing", spawn([](BulletSpawn& b) { b.homingDegreesPerSecond = 90.0f; }), 20, false},
      {"paused", spawn([](BulletSpawn& b) {
         b.usePauseAndResume = true;
         b.pauseTime = 0.5f;
         b.resumeTime = 2.0f;
       }),
       45, true},
      {"resumed", spawn([](BulletSpawn& b) {
         b.usePauseAndResume = true;
         b.pauseTime = 0.1f;
         b.resumeTime = 0.3f;
       }),
       40, false},
  };
  UnderEveryVectorCode([&](const BulletPool::Options& options) {
    for (const Case& c : cases) {
      PoolWorld w(options);
      w.pool.SetTargetFinder([](std::string_view, Vec2& where) {
        where = {-4.0f, 3.0f};
        return true;
      });
      BulletSpawn b = c.spawn;
      if (b.homingDegreesPerSecond > 0.0f) b.homingTarget = w.pool.TargetIndex("Player");
      const uint64_t id = w.pool.Spawn(b);
      w.Step(c.framesBefore);
      BulletPool::Flight seen;
      int flights = 0;
      w.pool.ForEachFlight([&](const BulletPool::Flight& f) {
        seen = f;
        ++flights;
      });
      ASSERT_EQ(flights, 1) << c.name;
      EXPECT_EQ(seen.id, id) << c.name;
      EXPECT_FLOAT_EQ(seen.radius, 0.07f) << c.name;
      w.Step(1);
      Vec2 next;
      float speed = 0;
      ASSERT_TRUE(w.pool.GetBullet(id, next, speed)) << c.name;
      const Vec2 moved = (next - seen.position) * (1.0f / kDt);
      if (c.standing) {
        EXPECT_EQ(seen.velocity, (Vec2{0.0f, 0.0f})) << c.name;
        EXPECT_EQ(next, seen.position) << c.name << ": the bullet was not standing";
        continue;
      }
      // The frame's own turn and acceleration come on top of the velocity read before it.
      EXPECT_NEAR(seen.velocity.x, moved.x, 0.05f) << c.name;
      EXPECT_NEAR(seen.velocity.y, moved.y, 0.05f) << c.name;
      EXPECT_GT(std::hypot(seen.velocity.x, seen.velocity.y), 1.0f) << c.name;
    }
  });
}

// A recording replays on any processor and in any build only if both forms of the loops
// compute the same numbers: every kind of motion, ten seconds on, bit for bit.
TEST(BulletPool, EveryVectorCodeFliesEveryBulletToTheSameBits) {
  // Homing on one target is flown by the vector loops, on several one bullet at a time
  // before them: both ways.
  for (const bool faceToo : {false, true}) {
    SCOPED_TRACE(faceToo ? "homing on the nose and the face" : "homing on the nose alone");
    std::vector<std::vector<BulletPool::Flight>> runs;
    std::vector<std::string> names;
    UnderEveryVectorCode([&](const BulletPool::Options& options) {
      PoolWorld w(options);
      w.pool.SetTargetFinder([](std::string_view tag, Vec2& where) {
        where = tag == "Player" ? Vec2{0.3f, -3.0f} : Vec2{-1.0f, 1.0f};
        return true;
      });
      const int32_t nose = w.pool.TargetIndex("Player");
      const int32_t other = faceToo ? w.pool.TargetIndex("Face") : nose;
      for (const BulletSpawn& b : ::quenby::testing::EveryKindOfBullet(60, nose, other)) {
        w.pool.Spawn(b);
      }
      w.Step(600);
      std::vector<BulletPool::Flight> flights;
      w.pool.ForEachFlight([&](const BulletPool::Flight& f) { flights.push_back(f); });
      runs.push_back(flights);
      names.emplace_back(w.pool.VectorCodeName());
    });
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), 60u);
    ASSERT_EQ(runs[1].size(), runs[0].size());
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (size_t i = 0; i < runs[0].size(); ++i) {
      const BulletPool::Flight& a = runs[0][i];
      const BulletPool::Flight& b = runs[1][i];
      EXPECT_EQ(a.id, b.id) << "row " << i;
      EXPECT_TRUE(
          bits(a.position.x) == bits(b.position.x) && bits(a.position.y) == bits(b.position.y) &&
          bits(a.velocity.x) == bits(b.velocity.x) && bits(a.velocity.y) == bits(b.velocity.y))
          << "bullet " << a.id << " (kind " << i % 6 << "): " << names[0] << " (" << a.position.x
          << ", " << a.position.y << ") moving (" << a.velocity.x << ", " << a.velocity.y << "), "
          << names[1] << " (" << b.position.x << ", " << b.position.y << ") moving ("
          << b.velocity.x << ", " << b.velocity.y << ")";
    }
  }
}

TEST(BulletPool, LifetimeReleasesOnTheFrameItIsReached) {
  PoolWorld w;
  BulletSpawn b;
  b.lifetimeSeconds = 0.5f;
  const uint64_t id = w.pool.Spawn(b);
  w.Step(29);
  EXPECT_TRUE(w.pool.IsLive(id)) << "29 frames is below 0.5 s";
  w.Step(1);
  EXPECT_FALSE(w.pool.IsLive(id)) << "30 frames reach 0.5 s";
  EXPECT_EQ(w.pool.LiveCount(), 0u);
}

TEST(BulletPool, BulletsLeavingTheFieldAreReleased) {
  BulletWorld w;
  w.pool.fieldMargin = 0.5f;  // the field is +-3.6 by +-6.4 world units
  BulletSpawn b;
  b.directionDegrees = 0;
  b.speed = 6.0f;  // 0.1 units per frame
  b.position = {3.0f, 0.0f};
  const uint64_t right = w.pool.Spawn(b);
  b.directionDegrees = 90;
  b.position = {0.0f, 5.8f};
  const uint64_t up = w.pool.Spawn(b);
  b.speed = 0.0f;
  const uint64_t still = w.pool.Spawn(b);
  for (int i = 0; i < 10; ++i) w.pool.Update(kDt, *w.camera);  // 1 unit: inside the margin
  EXPECT_TRUE(w.pool.IsLive(right) && w.pool.IsLive(up)) << "x 4.0 and y 6.8 are in the margin";
  for (int i = 0; i < 2; ++i) w.pool.Update(kDt, *w.camera);
  EXPECT_FALSE(w.pool.IsLive(right)) << "x 4.2 is beyond 3.6 + 0.5";
  EXPECT_FALSE(w.pool.IsLive(up)) << "y 7.0 is beyond 6.4 + 0.5";
  EXPECT_TRUE(w.pool.IsLive(still));
  EXPECT_EQ(w.pool.LiveCount(), 1u);
}

TEST(BulletPool, ReleaseAllWithNothingInFlightDoesNothing) {
  BulletWorld w;
  w.pool.ReleaseAll();
  EXPECT_EQ(w.pool.LiveCount(), 0u);
  const uint64_t id = w.pool.Spawn({});
  EXPECT_TRUE(w.pool.IsLive(id)) << "the pool still works afterwards";
}

TEST(BulletPool, ReleaseAllEndsEveryFlight) {
  BulletWorld w;
  std::vector<uint64_t> ids;
  for (int i = 0; i < 300; ++i) {
    BulletSpawn b;
    b.homingDegreesPerSecond = (i % 3 == 0) ? 30.0f : 0.0f;
    ids.push_back(w.pool.Spawn(b));
  }
  w.pool.ReleaseAll();
  EXPECT_EQ(w.pool.LiveCount(), 0u);
  for (uint64_t id : ids) ASSERT_FALSE(w.pool.IsLive(id)) << "id " << id;
  const uint64_t fresh = w.pool.Spawn({});
  for (uint64_t id : ids) ASSERT_NE(fresh, id) << "a new bullet never takes an old id";
}

// The overflow policy: at its ceiling the pool drops a spawn and keeps every bullet in
// flight; the room a release makes is used again. 300 is past the first growth step, so
// the last growth stops at the ceiling rather than at the next doubling.
TEST(BulletPool, AtItsCeilingDropsSpawnsAndKeepsWhatFlies) {
  for (const size_t ceiling : {size_t{1}, size_t{8}, size_t{300}}) {
    SCOPED_TRACE("ceiling " + std::to_string(ceiling));
    BulletPool::Options options;
    options.maxBullets = ceiling;
    PoolWorld w(options);
    EXPECT_EQ(w.pool.MaxBullets(), ceiling);
    std::set<uint64_t> ids;
    for (size_t i = 0; i < ceiling; ++i) {
      BulletSpawn b;
      b.turnDegreesPerSecond = (i % 2 == 0) ? 0.0f : 45.0f;  // two tables share the ceiling
      b.lifetimeSeconds = i == 0 ? 0.04f : 0.0f;             // the first leaves on frame 3
      const uint64_t id = w.pool.Spawn(b);
      ASSERT_NE(id, 0u) << "bullet " << i << " is within the ceiling";
      ids.insert(id);
    }
    EXPECT_EQ(ids.size(), ceiling) << "every id is its own";
    EXPECT_EQ(w.pool.Spawn({}), 0u) << "one past the ceiling";
    EXPECT_EQ(w.pool.LiveCount(), ceiling);
    for (uint64_t id : ids) EXPECT_TRUE(w.pool.IsLive(id)) << "dropping spawns keeps id " << id;
    w.pool.Reserve(4 * ceiling);
    EXPECT_LE(w.pool.Capacity(), ceiling) << "reserving past the ceiling reserves the ceiling";

    w.Step(3);
    EXPECT_EQ(w.pool.LiveCount(), ceiling - 1) << "the first bullet's lifetime is out";
    EXPECT_NE(w.pool.Spawn({}), 0u) << "its room is used again";
    EXPECT_EQ(w.pool.Spawn({}), 0u) << "and the pool is full once more";
    EXPECT_EQ(w.pool.CheckConsistency(), "");
  }
}

TEST(BulletPool, ContactQueryReportsTheIdsOfOverlappingBullets) {
  BulletWorld w;
  auto at = [&](Vec2 p, float radius) {
    BulletSpawn b;
    b.position = p;
    b.speed = 0;
    b.radius = radius;
    return w.pool.Spawn(b);
  };
  const uint64_t touching = at({0.25f, 0.0f}, 0.1f);  // 0.25 <= 0.2 + 0.1
  const uint64_t apart = at({0.35f, 0.0f}, 0.1f);     // 0.35 > 0.3
  const uint64_t big = at({0.0f, -0.5f}, 0.35f);      // 0.5 <= 0.2 + 0.35
  std::vector<uint64_t> hits;
  w.pool.QueryCircle({0, 0}, 0.2f, [&](uint64_t id) { hits.push_back(id); });
  std::sort(hits.begin(), hits.end());
  std::vector<uint64_t> expected{touching, big};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(hits, expected) << "apart was " << apart;

  // Once released, a slot's next bullet has a new id.
  w.pool.ReleaseAll();
  const uint64_t again = at({0.25f, 0.0f}, 0.1f);
  hits.clear();
  w.pool.QueryCircle({0, 0}, 0.2f, [&](uint64_t id) { hits.push_back(id); });
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], again);
  EXPECT_NE(again, touching);
}

// The pool keeps each kind of motion in a table of its own and fills every hole by moving
// rows; a plain model of each bullet must agree with it frame by frame.
TEST(BulletPool, AgreesWithAPlainModelThroughSpawnsReleasesAndGrowth) {
  UnderEveryVectorCode([](const BulletPool::Options& options) {
    BulletWorld w(options);
    w.pool.fieldMargin = 0.0f;
    struct Model {
      Vec2 p, d;
      float speed, accel, turn, age = 0, life;
      int group;
    };
    std::map<uint64_t, Model> model;
    Random random(3);
    for (int frame = 0; frame < 400; ++frame) {
      const int spawns = random.RangeInt(0, 40);
      for (int i = 0; i < spawns; ++i) {
        BulletSpawn b;
        b.position = {random.Range(-3, 3), random.Range(-6, 6)};
        b.directionDegrees = random.Range(-180, 180);
        b.speed = random.Range(0.5f, 3.0f);
        b.acceleration = random.Range(-0.5f, 0.5f);
        b.lifetimeSeconds = random.Range(0.1f, 3.0f);
        // Weaving with no frequency never weaves and homing without a target never turns,
        // but both live in their own tables, which removals must keep whole.
        const int kind = random.RangeInt(0, 5);
        if (kind == 1) b.waveAmplitudeDegrees = 5.0f;
        if (kind == 2) {
          b.homingDegreesPerSecond = 90.0f;
          b.homingTarget = 0;
        }
        if (kind >= 3) b.acceleration = 0.0f;                           // a steady speed
        if (kind == 3) b.turnDegreesPerSecond = random.Range(-90, 90);  // turning at it
        const uint64_t id = w.pool.Spawn(b);
        ASSERT_NE(id, 0u);
        ASSERT_EQ(model.count(id), 0u) << "id reused while live";
        // The pool's tables: 0 homing, 1 weaving, 2 general, 3 turning, 4 straight.
        constexpr int kTableOfKind[] = {2, 1, 0, 3, 4};
        model[id] = {b.position,
                     DirectionFromDegrees(b.directionDegrees),
                     b.speed,
                     b.acceleration,
                     b.turnDegreesPerSecond,
                     0,
                     b.lifetimeSeconds,
                     kTableOfKind[kind]};
      }
      ASSERT_EQ(w.pool.CheckConsistency(), "") << "frame " << frame << ", after spawning";
      w.pool.Update(kDt, *w.camera);
      ASSERT_EQ(w.pool.CheckConsistency(), "") << "frame " << frame << ", after releasing";
      for (auto it = model.begin(); it != model.end();) {
        Model& m = it->second;
        m.age += kDt;
        m.d = Rotate(m.d, m.turn * kDt);
        m.speed += m.accel * kDt;
        m.p = m.p + m.d * (m.speed * kDt);
        const bool out = std::fabs(m.p.x) > 3.6f || std::fabs(m.p.y) > 6.4f;
        it = (m.age >= m.life || out) ? model.erase(it) : std::next(it);
      }
      const auto pool = Snapshot(w.pool);
      // Bullets right on the field's edge may differ by rounding; compare the clear ones.
      size_t agree = 0;
      for (const auto& [id, m] : model) {
        auto found = pool.find(id);
        if (found == pool.end()) continue;
        ++agree;
        ASSERT_EQ(w.pool.GroupOf(id), m.group) << "frame " << frame << " id " << id;
        ASSERT_NEAR(found->second.position.x, m.p.x, 1e-3f) << "frame " << frame << " id " << id;
        ASSERT_NEAR(found->second.position.y, m.p.y, 1e-3f) << "frame " << frame << " id " << id;
      }
      ASSERT_GE(agree + 2, model.size()) << "frame " << frame;
      ASSERT_LE(pool.size(), model.size() + 2) << "frame " << frame;
      // Keep the model on the pool's side of edge cases.
      for (auto it = model.begin(); it != model.end();)
        it = pool.count(it->first) ? std::next(it) : model.erase(it);
    }
    EXPECT_GT(w.pool.Capacity(), 256u) << "the run should have grown the pool";
  });
}

TEST(BulletPool, DrawsEveryBulletInOneBatchFromTheAtlas) {
  BulletWorld w;
  for (int cell = 0; cell < kAtlasCells; ++cell) {
    BulletSpawn b;
    b.position = {static_cast<float>(cell) - 0.5f, 1.0f};
    b.atlasCell = cell;
    b.drawRadius = 0.12f;
    w.pool.Spawn(b);
  }
  DrawList list;
  w.pool.Draw(*w.camera, list);
  ASSERT_EQ(list.batches().size(), 1u);
  const GeometryBatch& batch = list.batches()[0];
  EXPECT_EQ(batch.texture, "art/pollen_atlas.png");
  ASSERT_EQ(batch.vertices.size(), 8u);
  // Bullet 1: cell 1 of 2, centred at world (0.5, 1) = canvas (410, 540), 12 px half size.
  const DrawVertex& topLeft = batch.vertices[4];
  EXPECT_NEAR(topLeft.position.x, 398.0f, 1e-3f);
  EXPECT_NEAR(topLeft.position.y, 528.0f, 1e-3f);
  EXPECT_NEAR(topLeft.uv.x, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace quenby::engine::testing
