/*
 * Works out the box's world shape from the node's current transform on each call.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace quenby::engine {

Collider::WorldShape BoxCollider::ComputeWorldShape() const {
  const Node& node = GetNode();
  const Vec3 centre = node.TransformPoint({offset.x, offset.y, 0.0f});
  const Vec2 scale = node.WorldScale();
  WorldShape shape;
  shape.isCircle = false;
  shape.centre = {centre.x, centre.y};
  // Absolute values keep a mirrored node's box positive: size 2 at scale -3 gives half size 3.
  shape.halfSize = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  return shape;
}

}  // namespace quenby::engine
