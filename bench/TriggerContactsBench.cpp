// One physics step of the nose against N pollen bullets: our trigger world asking the
// bullet pool, against Box2D with the bullets as dynamic sensor bodies and the nose as a
// kinematic sensor (the set-up under which Box2D reports such contacts at all). Both report
// the contacts begun per step, which agree when both see the same overlaps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "Box2DSensors.h"
#include "engine/bullets/BulletPool.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/scene/Scene.h"

namespace {

using namespace quenby::engine;

constexpr float kHalfWidth = 3.6f;
constexpr float kHalfHeight = 6.4f;
constexpr float kNoseRadius = 0.25f;
constexpr float kBulletRadius = 0.1f;

std::vector<Vec2> BulletPositions(int count) {
  Random random(7);
  std::vector<Vec2> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    out.push_back({random.Range(-kHalfWidth, kHalfWidth), random.Range(-kHalfHeight, kHalfHeight)});
  }
  return out;
}

// The nose circles the field centre so that contacts begin and end as in play.
Vec2 NoseAt(int64_t step) {
  const float a = static_cast<float>(step) * 0.05f;
  return {2.0f * std::cos(a), 3.0f * std::sin(a)};
}

void TriggerWorldStep(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  Scene scene;
  TriggerWorld world(scene);
  BulletPool pool;
  pool.Reserve(static_cast<size_t>(bullets));
  for (Vec2 p : BulletPositions(bullets)) {
    BulletSpawn spawn;
    spawn.position = p;
    spawn.speed = 0.0f;
    spawn.radius = kBulletRadius;
    pool.Spawn(spawn);
  }
  world.AddBulkSource(&pool);
  Node& nose = scene.CreateNode("nose");
  auto& collider = nose.AddComponent<CircleCollider>();
  collider.radius = kNoseRadius;
  int64_t contacts = 0;
  collider.AddTriggerEnterListener([&](const TriggerContact&) { ++contacts; });
  // The rest of a play scene: the face, the sibling links, UI nodes without colliders.
  for (int i = 0; i < 200; ++i) scene.CreateNode("ui");
  for (int i = 0; i < 4; ++i) {
    Node& n = scene.CreateNode("link");
    n.SetLocalPosition({-3.0f + 2.0f * static_cast<float>(i), 5.5f, 0.0f});
    n.AddComponent<CircleCollider>().radius = 0.5f;
  }
  // The first step begins every overlap the nose starts in; counted, it would weigh on
  // the average of a short run.
  nose.SetLocalPosition(ToVec3(NoseAt(0)));
  world.Step(0.02f);
  contacts = 0;
  int64_t step = 1;
  for (auto _ : state) {
    nose.SetLocalPosition(ToVec3(NoseAt(step++)));
    world.Step(0.02f);
  }
  benchmark::DoNotOptimize(contacts);
  // Per step, so it compares with Box2D's whatever the two iteration counts are.
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TriggerWorldStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

class CountContacts : public b2ContactListener {
 public:
  int64_t begun = 0;
  void BeginContact(b2Contact*) override { ++begun; }
};

void Box2DStep(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetAllowSleeping(false);
  CountContacts listener;
  world.SetContactListener(&listener);
  b2CircleShape bulletShape;
  bulletShape.m_radius = kBulletRadius;
  for (Vec2 p : BulletPositions(bullets)) quenby::bench::CreateBulletSensor(world, p, bulletShape);
  b2Body* nose = quenby::bench::CreateNoseSensor(world, NoseAt(0), kNoseRadius);
  world.Step(0.02f, 8, 3);
  listener.begun = 0;
  int64_t step = 1;
  for (auto _ : state) {
    const Vec2 p = NoseAt(step++);
    nose->SetTransform(b2Vec2(p.x, p.y), 0.0f);
    world.Step(0.02f, 8, 3);
  }
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(listener.begun), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Box2DStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
