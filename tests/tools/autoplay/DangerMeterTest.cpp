// The danger measures on a few bullets whose answer is plain to see: nothing in flight
// threatens nothing, a bullet's half-second path threatens what it passes over and no
// more, the field's edge takes escape room, and only pollen closing in is a risk.
#include <gtest/gtest.h>

#include "autoplay/DangerMeter.h"

namespace quenby::autoplay {
namespace {

constexpr float kNose = 0.27f;
const NoseField kField{{-3.15f, -4.75f}, {3.15f, 5.65f}};

struct Field {
  engine::BulletPool pool;
  DangerMeter meter{kNose, kField, DangerMeter::Settings{}};
  void Bullet(engine::Vec2 at, float degrees, float speed) {
    engine::BulletSpawn b;
    b.position = at;
    b.directionDegrees = degrees;
    b.speed = speed;
    b.radius = 0.1f;
    pool.Spawn(b);
  }
  void Look() { meter.Look(pool); }
};

TEST(DangerMeterTest, NothingInFlightThreatensNothing) {
  Field f;
  f.Look();
  EXPECT_EQ(f.meter.FieldShare(), 0.0f);
  EXPECT_EQ(f.meter.ThreatenedShare({0.0f, 0.0f}), 0.0f);
  EXPECT_EQ(f.meter.Risk({0.0f, 0.0f}), 0.0f);
  EXPECT_EQ(f.meter.NearestGap({0.0f, 0.0f}), 99.0f);
  // In a corner three quarters of the escape room lie beyond the field's edges.
  const float corner = f.meter.ThreatenedShare({kField.max.x, kField.min.y});
  EXPECT_GT(corner, 0.6f);
  EXPECT_LT(corner, 0.85f);
}

TEST(DangerMeterTest, ABulletThreatensWhatItPassesOverInHalfASecond) {
  Field f;
  // 2 units a second to the right, from 1 unit left of the nose: over the next half second
  // it passes right over it.
  f.Bullet({-1.0f, 0.0f}, 0.0f, 2.0f);
  f.Look();
  EXPECT_NEAR(f.meter.NearestGap({0.0f, 0.0f}), 1.0f - 0.1f - kNose, 1e-5f);
  EXPECT_NEAR(f.meter.NearestGap({0.0f, 0.0f}, 0.5f), -0.1f - kNose, 1e-5f) << "flown on";
  const float share = f.meter.ThreatenedShare({0.0f, 0.0f});
  EXPECT_GT(share, 0.1f) << "its path crosses the middle of the escape room";
  EXPECT_LT(share, 0.6f) << "a thin path cannot take most of the room";
  // Far off its path: no threat, no risk.
  EXPECT_EQ(f.meter.ThreatenedShare({0.0f, 3.0f}), 0.0f);
  EXPECT_EQ(f.meter.Risk({0.0f, 3.0f}), 0.0f);
  // Closing in is the more risk the sooner it arrives; flying off from as close is less.
  Field toward, sooner, away;
  toward.Bullet({-0.8f, 0.0f}, 0.0f, 2.0f);
  sooner.Bullet({-0.8f, 0.0f}, 0.0f, 4.0f);
  away.Bullet({-0.8f, 0.0f}, 180.0f, 2.0f);
  for (Field* g : {&toward, &sooner, &away}) g->Look();
  EXPECT_GT(toward.meter.Risk({0.0f, 0.0f}), 0.25f);
  EXPECT_GT(sooner.meter.Risk({0.0f, 0.0f}), toward.meter.Risk({0.0f, 0.0f}));
  EXPECT_LT(away.meter.Risk({0.0f, 0.0f}), 0.5f * toward.meter.Risk({0.0f, 0.0f}));

  // The field's share grows with the distance its bullets cover: a faster bullet, a
  // longer path.
  Field slow, fast;
  slow.Bullet({-2.0f, 0.0f}, 0.0f, 1.0f);
  fast.Bullet({-2.0f, 0.0f}, 0.0f, 4.0f);
  slow.Look();
  fast.Look();
  EXPECT_GT(slow.meter.FieldShare(), 0.0f);
  EXPECT_GT(fast.meter.FieldShare(), 1.5f * slow.meter.FieldShare());
}

}  // namespace
}  // namespace quenby::autoplay
