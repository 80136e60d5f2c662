/*
 * Works out the circle's world shape from the node's current transform on each call.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace quenby::engine {

Collider::WorldShape CircleCollider::ComputeWorldShape() const {
  const Node& node = GetNode();
  const Vec3 centre = node.TransformPoint({offset.x, offset.y, 0.0f});
  const Vec2 scale = node.WorldScale();
  WorldShape shape;
  shape.isCircle = true;
  shape.centre = {centre.x, centre.y};
  // Radius 0.5 at scale (2, -3) gives 1.5, so uneven scaling still yields a circle.
  shape.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return shape;
}

}  // namespace quenby::engine
