// The fingerprint that recordings check: equal for two runs that simulated the same
// numbers, and different as soon as any part it covers differs by the least bit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "engine/SimulationHash.h"

namespace quenby::engine {
namespace {

// An engine two frames into a small shower of bullets.
struct Shower {
  Engine engine{Platform{}, 3};
  Vec2 nose{0.5f, -3.0f};
  Vec2 noseVelocity{1.5f, 0.0f};

  Shower() {
    engine.Start();
    for (int i = 0; i < 5; ++i) {
      BulletSpawn b;
      b.position = {0.2f * static_cast<float>(i), 2.0f};
      b.directionDegrees = -90.0f + 10.0f * static_cast<float>(i);
      engine.bullets.Spawn(b);
    }
    engine.RunFrame({});
    engine.RunFrame({});
  }
  uint64_t Hash() const { return SimulationHash(engine, nose, noseVelocity); }
};

float NextUp(float f) { return std::nextafter(f, 1e9f); }

TEST(SimulationHash, TwoRunsOfTheSameNumbersAgree) {
  Shower a, b;
  EXPECT_EQ(a.Hash(), b.Hash());
  a.engine.RunFrame({});
  b.engine.RunFrame({});
  EXPECT_EQ(a.Hash(), b.Hash()) << "after another frame each";
}

TEST(SimulationHash, AnyPartThatDiffersChangesIt) {
  const struct {
    const char* what;
    std::function<void(Shower&)> change;
  } cases[] = {
      {"one more frame", [](Shower& r) { r.engine.RunFrame({}); }},
      {"a frame whose bullets did not move",
       [](Shower& r) {
         r.engine.clock.frame += 1;
         r.engine.clock.seconds += kFrameSeconds;
       }},
      {"a random draw taken", [](Shower& r) { r.engine.random.NextU32(); }},
      {"another seed", [](Shower& r) { r.engine.random.Seed(4); }},
      {"one more bullet", [](Shower& r) { r.engine.bullets.Spawn(BulletSpawn{}); }},
      {"a bullet gone", [](Shower& r) { r.engine.bullets.ReleaseAll(); }},
      {"the nose a float's least step to the right",
       [](Shower& r) { r.nose.x = NextUp(r.nose.x); }},
      {"the nose's velocity a least step up",
       [](Shower& r) { r.noseVelocity.y = NextUp(r.noseVelocity.y); }},
  };
  const uint64_t original = Shower().Hash();
  for (const auto& c : cases) {
    Shower run;
    c.change(run);
    EXPECT_NE(run.Hash(), original) << c.what;
  }
}

// Bullets that fly the same but started a least step apart are told apart, by position
// and by velocity alike.
TEST(SimulationHash, BulletsAreTakenByTheBitsOfTheirFlight) {
  const auto hashOf = [](float x, float speed) {
    Engine engine{Platform{}, 1};
    engine.Start();
    BulletSpawn b;
    b.position = {x, 0.0f};
    b.speed = speed;
    engine.bullets.Spawn(b);
    return SimulationHash(engine, {}, {});
  };
  EXPECT_EQ(hashOf(0.25f, 2.0f), hashOf(0.25f, 2.0f));
  EXPECT_NE(hashOf(0.25f, 2.0f), hashOf(NextUp(0.25f), 2.0f));
  EXPECT_NE(hashOf(0.25f, 2.0f), hashOf(0.25f, NextUp(2.0f)));
}

}  // namespace
}  // namespace quenby::engine
