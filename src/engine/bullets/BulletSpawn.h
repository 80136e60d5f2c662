// Everything one bullet needs at the moment it is emitted: where it starts, how it moves
// and how it looks. A shot pattern fills one of these per bullet from its own parameters
// as they are at that moment, so later changes to the pattern never reach bullets in flight.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace quenby::engine {

// Looks side by side in the bullet atlas (art/pollen_atlas.png); what each one means is
// the authored data's.
inline constexpr int32_t kAtlasCells = 2;

struct BulletSpawn {
  Vec2 position;                    // world units
  float directionDegrees = -90.0f;  // 0 along +x, counter-clockwise; -90 is straight down
  float speed = 2.0f;               // world units per second
  float acceleration = 0.0f;        // world units per second, per second
  bool useMaxSpeed = false;
  float maxSpeed = 0.0f;  // world units per second
  bool useMinSpeed = false;
  float minSpeed = 0.0f;              // world units per second
  float turnDegreesPerSecond = 0.0f;  // ignored by homing bullets
  bool usePauseAndResume = false;
  float pauseTime = 0.0f;        // seconds after emission at which the bullet stops
  float resumeTime = 0.0f;       // seconds after emission at which it moves on
  float lifetimeSeconds = 0.0f;  // released once reached; 0 or less: no lifetime

  // Homing: turns towards the target at most this many degrees per second (0: not homing).
  float homingDegreesPerSecond = 0.0f;
  int32_t homingTarget = -1;  // BulletPool::TargetIndex of the target's tag

  // Weave: the heading swings by waveAmplitudeDegrees * sin(2 pi waveFrequency t).
  float waveAmplitudeDegrees = 0.0f;
  float waveFrequency = 0.0f;  // cycles per second

  int32_t atlasCell = 0;     // 0 .. kAtlasCells - 1, the look in the bullet atlas
  float radius = 0.1f;       // contact circle, world units
  float drawRadius = 0.12f;  // drawn half size, world units
};

}  // namespace quenby::engine
