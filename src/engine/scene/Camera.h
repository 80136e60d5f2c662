// The orthographic main camera. A component on a node: the node's world position is the
// point at the centre of the screen, so shaking the node shakes the view.
//
// Screen points are logical canvas pixels, origin top left, y down (the script's
// coordinates). The reference canvas is 720 x 1280; a taller or wider screen extends the
// canvas instead of stretching it, and the scale stays kPixelsPerUnit.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

constexpr float kReferenceCanvasWidth = 720.0f;
constexpr float kReferenceCanvasHeight = 1280.0f;
constexpr float kPixelsPerUnit = 100.0f;  // canvas pixels per world unit

class Camera : public Component {
 public:
  // Logical size of the canvas actually shown (at least the reference size on one axis).
  void SetCanvasSize(Vec2 size) { canvasSize_ = size; }
  Vec2 CanvasSize() const { return canvasSize_; }

  // Screen (canvas px; z ignored) to world (z = 0).
  Vec3 ScreenToWorld(Vec3 screen) const;
  // World to screen (canvas px; z = 0).
  Vec3 WorldToScreen(Vec3 world) const;
  // Half of the visible world height and width, in world units.
  Vec2 HalfExtents() const;

 private:
  Vec2 canvasSize_{kReferenceCanvasWidth, kReferenceCanvasHeight};
};

}  // namespace quenby::engine
