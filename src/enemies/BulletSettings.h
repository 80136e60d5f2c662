// One shot pattern of a plant as a level authors it (data/levels.json): which template
// fires, how many bullets, and how they speed up, turn and pause.
#pragma once

#include <cstdint>

#include "enemies/ShotType.h"

namespace quenby {

// A fresh record is 10 bullets at 2 units/s with no acceleration, no caps, no pause and
// no after-delay.
struct BulletSettings {
  ShotType bulletType = ShotType::_5WayShot;  // chooses the template only
  int32_t bulletNum = 10;                     // bullets per firing
  float bulletSpeed = 2.0f;                   // world units per second
  float accelerationSpeed = 0.0f;             // units per second, per second
  bool useMaxSpeed = false;
  float maxSpeed = 0.0f;  // units per second
  bool useMinSpeed = false;
  float minSpeed = 0.0f;          // units per second
  float accelerationTurn = 0.0f;  // degrees per second
  bool usePauseAndResume = false;
  float pauseTime = 0.0f;   // seconds after firing at which a bullet stops
  float resumeTime = 0.0f;  // seconds after firing at which it moves again
  float afterDelay = 0.0f;  // seconds before the plant's next pattern
};

}  // namespace quenby
