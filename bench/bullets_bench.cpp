// One frame of pollen: every bullet stepped by its rules (turning, accelerating within
// limits, pausing, homing, weaving), those that leave the field or outlive their lifetime
// recycled, and the nose tested against all of them. The same work is then done with
// Box2D 2.4.1 circle sensors, the way a general physics engine would do it.
//
// Counters: ns/bullet (one frame's cost per live bullet), items_per_second, bytes_per_second
// (the columns a frame reads and writes), allocs/frame (global operator new calls inside
// the frame, 0 once the pool is warm), max/median (the slowest frame over the median) and
// p99.9/median.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Box2DSensors.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/ShotController.h"
#include "engine/bullets/ShotPattern.h"
#include "engine/core/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace {

using namespace quenby::engine;

constexpr float kDt = static_cast<float>(kFrameSeconds);
constexpr Vec2 kNose{0.4f, -3.0f};
constexpr float kNoseRadius = 0.25f;
// Bytes a frame touches per bullet on this mix: each kind's step reads and writes only its
// own columns (7 four-byte columns for a straight bullet, 18 for one that pauses or
// accelerates, 19 or 20 for homing and weaving ones), about 13.5 on average, and the
// contact test reads 3.
constexpr int64_t kBytesPerBullet = 66;

// The mixed crowd: what a busy screen of the game holds.
BulletSpawn MixedBullet(Random& r, int32_t target) {
  BulletSpawn b;
  b.position = {r.Range(-3.5f, 3.5f), r.Range(-6.2f, 6.2f)};
  b.directionDegrees = r.Range(-180.0f, 180.0f);
  b.speed = r.Range(1.5f, 3.0f);
  b.lifetimeSeconds = r.Range(3.0f, 9.0f);
  const float kind = r.Next01();
  if (kind < 0.30f) {
    // straight
  } else if (kind < 0.55f) {
    b.turnDegreesPerSecond = r.Range(-90.0f, 90.0f);
  } else if (kind < 0.75f) {
    b.acceleration = r.Range(-1.0f, 1.0f);
    b.useMaxSpeed = true;
    b.maxSpeed = 3.5f;
    b.useMinSpeed = true;
    b.minSpeed = 0.8f;
  } else if (kind < 0.90f) {
    b.usePauseAndResume = true;
    b.pauseTime = r.Range(0.3f, 1.0f);
    b.resumeTime = b.pauseTime + 0.6f;
  } else if (kind < 0.95f) {
    b.homingDegreesPerSecond = 60.0f;
    b.homingTarget = target;
  } else {
    b.waveAmplitudeDegrees = 25.0f;
    b.waveFrequency = 1.2f;
  }
  return b;
}

struct FrameStats {
  std::vector<double> frameNs;
  uint64_t allocations = 0;
  uint64_t frames = 0;

  FrameStats() { frameNs.reserve(1 << 20); }
  void Report(benchmark::State& state, int64_t bullets) {
    std::sort(frameNs.begin(), frameNs.end());
    const double median = frameNs.empty() ? 0.0 : frameNs[frameNs.size() / 2];
    const double max = frameNs.empty() ? 0.0 : frameNs.back();
    state.SetItemsProcessed(state.iterations() * bullets);
    state.SetBytesProcessed(state.iterations() * bullets * kBytesPerBullet);
    state.counters["ns/bullet"] =
        benchmark::Counter(static_cast<double>(state.iterations() * bullets),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] =
        frames == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["median_us"] = median / 1000.0;
    state.counters["max/median"] = median > 0 ? max / median : 0.0;
    // Frames of a few microseconds catch every timer interrupt of the machine in their
    // maximum; the 99.9th percentile shows whether the pool's own work is steady.
    const double p999 = frameNs.empty() ? 0.0 : frameNs[frameNs.size() * 999 / 1000];
    state.counters["p99.9/median"] = median > 0 ? p999 / median : 0.0;
  }
};

template <typename Frame>
void RunFrames(benchmark::State& state, FrameStats& stats, Frame&& frame) {
  for (auto _ : state) {
    const uint64_t allocsBefore = HeapAllocations();
    const auto start = std::chrono::steady_clock::now();
    frame();
    const auto end = std::chrono::steady_clock::now();
    stats.allocations += HeapAllocations() - allocsBefore;
    stats.frames += 1;
    if (stats.frameNs.size() < stats.frameNs.capacity()) {
      stats.frameNs.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    }
  }
}

// Arguments: live bullets, and 1 to run the loops' baseline form (SSE2 on x86-64) even
// where the processor has AVX2, which the pool otherwise chooses at run time.
void BM_PoolFrame(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Scene scene;
  Camera& camera = scene.CreateNode("Main Camera").AddComponent<Camera>();
  BulletPool::Options options;
  options.baselineVectorCode = state.range(1) != 0;
  BulletPool pool(options);
  state.SetLabel(std::string(pool.VectorCodeName()));
  pool.fieldMargin = 0.2f;
  Vec2 nose = kNose;
  pool.SetTargetFinder([&](std::string_view, Vec2& where) {
    where = nose;
    return true;
  });
  const int32_t target = pool.TargetIndex("Player");
  Random random(42);
  pool.Reserve(n);
  for (size_t i = 0; i < n; ++i) pool.Spawn(MixedBullet(random, target));
  // Warm-up: let a few seconds of recycling settle the crowd before measuring.
  for (int i = 0; i < 120; ++i) {
    pool.Update(kDt, camera);
    while (pool.LiveCount() < n) pool.Spawn(MixedBullet(random, target));
  }

  // The replacements' launch values are drawn before timing: what a frame measures is the
  // pool's work (update, contact test, removal and re-spawn), not this file's generator.
  std::vector<BulletSpawn> refills(4096);
  for (BulletSpawn& b : refills) b = MixedBullet(random, target);
  size_t nextRefill = 0;
  size_t hits = 0;
  uint64_t respawned = 0;
  const std::function<void(uint64_t)> onHit = [&hits](uint64_t) { ++hits; };
  FrameStats stats;
  RunFrames(state, stats, [&] {
    pool.Update(kDt, camera);
    pool.QueryCircle(nose, kNoseRadius, onHit);
    while (pool.LiveCount() < n) {
      pool.Spawn(refills[nextRefill]);
      nextRefill = (nextRefill + 1) % refills.size();
      ++respawned;
    }
  });
  benchmark::DoNotOptimize(hits);
  stats.Report(state, static_cast<int64_t>(n));
  // How much of the crowd leaves and is replaced each frame (under 1 %).
  state.counters["respawned/frame"] =
      static_cast<double>(respawned) / static_cast<double>(std::max<uint64_t>(1, stats.frames));
}

// Box2D: bullets as dynamic bodies with circle sensor fixtures, the nose a kinematic
// sensor; contacts arrive through the listener. The bullet rules are applied to the
// bodies' velocities each frame, as the game would have to.
class NoseContacts : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++count; }
  size_t count = 0;
};

struct Box2DBullet {
  b2Body* body = nullptr;
  Vec2 dir;
  float speed, accel, turnCos, turnSin, minSpeed, maxSpeed, age, pauseStart, pauseEnd, life;
};

void BM_Box2DFrame(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  b2World world(b2Vec2(0.0f, 0.0f));
  NoseContacts contacts;
  world.SetContactListener(&contacts);
  quenby::bench::CreateNoseSensor(world, kNose, kNoseRadius);

  Random random(42);
  b2CircleShape bulletShape;
  bulletShape.m_radius = 0.1f;
  auto make = [&]() {
    const BulletSpawn s = MixedBullet(random, 0);
    Box2DBullet b;
    b.body = quenby::bench::CreateBulletSensor(world, s.position, bulletShape);
    b.dir = DirectionFromDegrees(s.directionDegrees);
    b.speed = s.speed;
    b.accel = s.acceleration;
    const float turn = s.turnDegreesPerSecond * kDt * kDegToRad;
    b.turnCos = std::cos(turn);
    b.turnSin = std::sin(turn);
    b.minSpeed = s.useMinSpeed ? s.minSpeed : -1e30f;
    b.maxSpeed = s.useMaxSpeed ? s.maxSpeed : 1e30f;
    b.age = 0;
    b.pauseStart = s.usePauseAndResume ? s.pauseTime : 1e30f;
    b.pauseEnd = s.usePauseAndResume ? s.resumeTime : 1e30f;
    b.life = s.lifetimeSeconds;
    return b;
  };
  std::vector<Box2DBullet> bullets;
  bullets.reserve(n);
  for (size_t i = 0; i < n; ++i) bullets.push_back(make());

  auto frame = [&] {
    for (Box2DBullet& b : bullets) {
      b.age += kDt;
      const bool paused = b.age >= b.pauseStart && b.age < b.pauseEnd;
      if (!paused) {
        b.dir = {b.dir.x * b.turnCos - b.dir.y * b.turnSin,
                 b.dir.x * b.turnSin + b.dir.y * b.turnCos};
        b.speed = std::max(std::min(b.speed + b.accel * kDt, b.maxSpeed), b.minSpeed);
      }
      const float v = paused ? 0.0f : b.speed;
      b.body->SetLinearVelocity(b2Vec2(b.dir.x * v, b.dir.y * v));
    }
    world.Step(kDt, 1, 1);
    for (Box2DBullet& b : bullets) {
      const b2Vec2 p = b.body->GetPosition();
      if (b.age >= b.life || std::fabs(p.x) > 3.8f || std::fabs(p.y) > 6.6f) {
        world.DestroyBody(b.body);
        b = make();
      }
    }
  };
  // A shorter settling run at the largest size, where one Box2D frame takes about a second.
  for (int i = 0, warm = n >= 100000 ? 5 : 120; i < warm; ++i) frame();
  FrameStats stats;
  RunFrames(state, stats, frame);
  benchmark::DoNotOptimize(contacts.count);
  stats.Report(state, static_cast<int64_t>(n));
}

// Firing through the shot patterns themselves: a controller looping over patterns of
// several kinds, to show that firing allocates nothing once the first pass is done.
void BM_FiringPatterns(benchmark::State& state) {
  Scene scene;
  Log log;
  log.OpenFile("/dev/null");
  Random random(5);
  BulletPool pool;
  GameClock clock;
  Camera& camera = scene.CreateNode("Main Camera").AddComponent<Camera>();
  Node& nose = scene.CreateNode("nose");
  nose.SetTag("Player");
  nose.SetWorldPosition({0.5f, -3.0f, 0.0f});
  const ShotPatternContext context{scene, log, random, pool, clock};
  Node& plant = scene.CreateNode("plant");
  plant.SetWorldPosition({0.0f, 3.0f, 0.0f});
  ShotController& controller = plant.AddComponent<ShotController>(context);
  std::vector<ShotPattern*> patterns;
  auto add = [&](ShotKind kind, auto&& tune) {
    ShotPatternConfig c;
    c.kind = kind;
    c.poolWarmup = 4096;
    // Homing bullets would circle the nose for ever; as in the game's templates, a
    // lifetime ends every flight.
    c.autoRelease = true;
    c.lifetime = 6.0f;
    tune(c);
    Node& node = scene.CreateNode("pattern", &plant);
    ShotPattern& p = node.AddComponent<ShotPattern>(context, c);
    p.bulletNum = 60;
    patterns.push_back(&p);
    controller.entries.push_back({node.Handle(), 0.3f});
  };
  add(ShotKind::NWay, [](ShotPatternConfig& c) {
    c.wayNum = 11;
    c.lockOn = true;
    c.followTarget = true;
  });
  add(ShotKind::Spiral, [](ShotPatternConfig& c) {
    c.wayNum = 4;
    c.spanDegrees = 360;
    c.spiralStep = 11;
    c.bulletDelay = 0.02f;
  });
  add(ShotKind::Homing, [](ShotPatternConfig& c) {
    c.homingAngleSpeed = 60;
    c.bulletDelay = 0.05f;
  });
  add(ShotKind::Paint,
      [](ShotPatternConfig& c) { c.paintData = "*..*.****\n*..*.*..*\n****.*..*"; });
  add(ShotKind::Random, [](ShotPatternConfig& c) {
    c.randomSpeedMin = 1;
    c.randomSpeedMax = 3;
    c.randomAngleRange = 90;
    c.randomDelayMax = 0.02f;
  });
  add(ShotKind::SinWave, [](ShotPatternConfig& c) {
    c.wayNum = 5;
    c.waveAmplitude = 20;
    c.waveFrequency = 1;
  });
  add(ShotKind::Waving, [](ShotPatternConfig& c) {
    c.wayNum = 4;
    c.waveRange = 30;
    c.waveSpeed = 0.5f;
  });
  auto frame = [&] {
    controller.Update(kDt);
    for (ShotPattern* p : patterns) p->Update(kDt);
    clock.seconds += kFrameSeconds;
    pool.Update(kDt, camera);
  };
  controller.StartShotRoutine(0.0f);
  for (int i = 0; i < 600; ++i) frame();  // ten seconds: every kind has fired and re-fired
  FrameStats stats;
  RunFrames(state, stats, frame);
  stats.Report(state, static_cast<int64_t>(std::max<size_t>(1, pool.LiveCount())));
}

// What this machine does with the simplest stream of the same shape: 3 loads and 2 stores
// of floats per element, no logic. The pool's ns/bullet reads best next to this figure on a
// shared or slow machine.
void BM_StreamBaseline(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<float> x(n, 1.0f), v(n, 0.5f), a(n, 0.1f);
  FrameStats stats;
  RunFrames(state, stats, [&] {
    float* __restrict px = x.data();
    float* __restrict pv = v.data();
    const float* __restrict pa = a.data();
    for (size_t i = 0; i < n; ++i) {
      pv[i] = pv[i] * 0.999f + pa[i] * kDt;
      px[i] += pv[i] * kDt;
    }
    benchmark::ClobberMemory();
  });
  stats.Report(state, static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_StreamBaseline)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolFrame)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"bullets", "baseline"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DFrame)->Arg(100000)->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiringPatterns)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
