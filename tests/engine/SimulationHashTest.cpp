// The fingerprint that recordings check: equal for two runs that simulated the same
// numbers, and different as soon as any part it covers differs by the least bit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

#include "engine/Engine.h"
#include "engine/SimulationHash.h"
#include "support/BulletShower.h"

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

// Every kind of motion the bullet loops know (straight, turning, speeding up to a limit with
// a pause, weaving, homing on one target and on two), ten seconds on, against the fingerprint
// they had when it was pinned: any change to how a bullet moves shows here, however small,
// and whichever loop the processor runs, since they all compute the same bits.
TEST(SimulationHash, AShowerOfEveryKindOfBulletKeepsItsPinnedFingerprint) {
  // Homing on one target is flown by the vector loops, on several one bullet at a time
  // before them: the shower is pinned both ways.
  const struct {
    const char* targets;
    bool faceToo;
    uint64_t pinned;
  } cases[] = {
      {"homing on the nose alone", false, 0xa89aae5d2907c870ull},
      {"homing on the nose and the face", true, 0x49209a1cb42f9d3eull},
  };
  for (const auto& c : cases) {
    Engine engine{Platform{}, 1};
    engine.Start();
    engine.bullets.fieldMargin = 1000.0f;  // none leaves: all of them count to the end
    engine.bullets.SetTargetFinder([](std::string_view tag, Vec2& where) {
      where = tag == "Player" ? Vec2{0.3f, -3.0f} : Vec2{-1.0f, 1.0f};
      return true;
    });
    const int32_t nose = engine.bullets.TargetIndex("Player");
    const int32_t other = c.faceToo ? engine.bullets.TargetIndex("Face") : nose;
    for (const BulletSpawn& b : testing::EveryKindOfBullet(60, nose, other)) {
      ASSERT_NE(engine.bullets.Spawn(b), 0u) << c.targets;
    }
    for (int frame = 0; frame < 600; ++frame) engine.RunFrame({});
    ASSERT_EQ(engine.bullets.LiveCount(), 60u) << c.targets;
    EXPECT_EQ(SimulationHash(engine, {}, {}), c.pinned)
        << c.targets
        << ": the bullets fly differently from when this fingerprint was pinned; if the change "
           "to their motion is meant, pin the new value here and record the golden round "
           "again (scripts/replay.sh --update)";
  }
}

}  // namespace
}  // namespace quenby::engine
