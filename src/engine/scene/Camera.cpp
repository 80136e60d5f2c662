/*
 * Converts between canvas pixels and world units around the node's world position, flipping y
 * because screen y runs down and world y up.
 */
#include "engine/scene/Camera.h"

namespace quenby::engine {

// With the node at the origin and a 720 x 1280 canvas, (720, 0) becomes (3.6, 6.4).
Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  const Vec3 centre = GetNode().WorldPosition();
  return {centre.x + (screen.x - canvasSize_.x * 0.5f) / kPixelsPerUnit,
          centre.y - (screen.y - canvasSize_.y * 0.5f) / kPixelsPerUnit, 0.0f};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 centre = GetNode().WorldPosition();
  return {(world.x - centre.x) * kPixelsPerUnit + canvasSize_.x * 0.5f,
          -(world.y - centre.y) * kPixelsPerUnit + canvasSize_.y * 0.5f, 0.0f};
}

Vec2 Camera::HalfExtents() const {
  return {canvasSize_.x * 0.5f / kPixelsPerUnit, canvasSize_.y * 0.5f / kPixelsPerUnit};
}

}  // namespace quenby::engine
