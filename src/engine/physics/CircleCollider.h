// A trigger circle; its radius grows with the larger axis of the node's world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace quenby::engine {

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;  // local units (world units at scale 1)

  WorldShape ComputeWorldShape() const override;
};

}  // namespace quenby::engine
