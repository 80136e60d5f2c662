// One anchor slot plants stand on: only its world position is used by the game.
// Authored in data/enemies.json as {"position": [x, y], "isDraw": true}.
#pragma once

#include "engine/core/Math.h"

namespace quenby {

// Editor aid carried by an anchor slot: whether tools draw the slot (a green circle of
// radius 0.1 world units). The game itself never reads it.
struct EnemyPositionGizmo {
  bool isDraw = true;
};

struct EnemyAnchor {
  engine::Vec3 position{};  // world units, depth 0
  EnemyPositionGizmo gizmo;

  // World position of the slot, e.g. (-1.8, 2.8, 0).
  engine::Vec3 WorldPosition() const { return position; }
};

}  // namespace quenby
