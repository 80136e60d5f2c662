// One anchor slot plants stand on: only its world position is used by the game.
// Authored in data/enemies.json as {"position": [x, y], "isDraw": true}.
#pragma once

#include "enemies/EnemyPositionGizmo.h"
#include "engine/core/Math.h"

namespace quenby {

struct EnemyAnchor {
  engine::Vec3 position{};  // world units, depth 0
  EnemyPositionGizmo gizmo;

  // World position of the slot, e.g. (-1.8, 2.8, 0).
  engine::Vec3 WorldPosition() const { return position; }
};

}  // namespace quenby
