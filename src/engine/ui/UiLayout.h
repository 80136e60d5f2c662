// Where a UI node ends up on the screen after anchoring: its rectangle in canvas pixels
// (origin top left, y down, like every draw and touch coordinate), its pivot point and
// the scale it is drawn at.
#pragma once

#include "engine/core/Math.h"

namespace quenby::engine {

struct UiLayout {
  Vec2 topLeft;            // px, y down
  Vec2 size;               // px, after scale
  Vec2 pivotPoint;         // px, y down: where the node's pivot lands
  Vec2 scale{1.0f, 1.0f};  // product of the local scales down from the canvas

  Vec2 Centre() const { return {topLeft.x + size.x * 0.5f, topLeft.y + size.y * 0.5f}; }
  // True when p (px, y down) lies inside the rectangle, edges included.
  bool Contains(Vec2 p) const {
    return p.x >= topLeft.x && p.x <= topLeft.x + size.x && p.y >= topLeft.y &&
           p.y <= topLeft.y + size.y;
  }
};

}  // namespace quenby::engine
