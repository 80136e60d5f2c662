// A trigger box, axis aligned in the world (a rotated node keeps the box upright); its
// size is scaled by the node's world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace quenby::engine {

class BoxCollider : public Collider {
 public:
  Vec2 size{1.0f, 1.0f};  // local units (world units at scale 1)

  WorldShape ComputeWorldShape() const override;
};

}  // namespace quenby::engine
