// One shot pattern of a plant as a level authors it (data/levels.json): which template
// fires, how many bullets, and how they speed up, turn and pause.
#pragma once

#include "enemies/ShotType.h"
#include "engine/bullets/ShotTuning.h"

namespace quenby {

// The template and the plant's pause come with the pattern's tuning; a fresh record is a
// fresh tuning of a 5-way shot with no after-delay.
struct BulletSettings : engine::ShotTuning {
  ShotType bulletType = ShotType::_5WayShot;  // chooses the template only
  float afterDelay = 0.0f;                    // seconds before the plant's next pattern
};

}  // namespace quenby
