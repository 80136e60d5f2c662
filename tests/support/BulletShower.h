// A shower of every kind of motion the bullet loops know, one kind after another round a
// fan: straight, turning, speeding up to a limit through a pause, weaving, homing on the
// nose, and homing where some bullets of the shower follow another target. The pinned
// fingerprint of a shower and the test that every vector code flies it to the same bits
// use the same one, so both cover every loop.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/bullets/BulletSpawn.h"

namespace quenby::testing {

// `count` bullets from near (0, 2), each 0.01 units right of, 6.1 degrees on from and a
// little faster than the one before; `nose` and `other` are the pool's target indices.
inline std::vector<engine::BulletSpawn> EveryKindOfBullet(int count, int32_t nose, int32_t other) {
  std::vector<engine::BulletSpawn> shower;
  for (int i = 0; i < count; ++i) {
    const float f = static_cast<float>(i);
    engine::BulletSpawn b;
    b.position = {0.01f * f, 2.0f};
    b.directionDegrees = -90.0f + 6.1f * f;
    b.speed = 1.3f + 0.01f * f;
    switch (i % 6) {
      case 0:
        break;
      case 1:
        b.turnDegreesPerSecond = 45.0f;
        break;
      case 2:
        b.acceleration = 0.7f;
        b.useMaxSpeed = true;
        b.maxSpeed = 3.0f;
        b.usePauseAndResume = true;
        b.pauseTime = 1.0f;
        b.resumeTime = 1.5f;
        break;
      case 3:
        b.waveAmplitudeDegrees = 30.0f;
        b.waveFrequency = 1.1f;
        break;
      case 4:
        b.homingDegreesPerSecond = 90.0f;
        b.homingTarget = nose;
        break;
      default:
        b.homingDegreesPerSecond = 60.0f;
        b.homingTarget = i % 12 == 5 ? nose : other;
        break;
    }
    shower.push_back(b);
  }
  return shower;
}

}  // namespace quenby::testing
