// Editor aid carried by an anchor slot: whether tools draw the slot (a green circle of
// radius 0.1 world units). The game itself never reads it.
#pragma once

namespace quenby {

struct EnemyPositionGizmo {
  bool isDraw = true;
};

}  // namespace quenby
