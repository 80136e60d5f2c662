// Where the nose may be while a finger is on the screen: never under the fingertip, nor
// under the finger itself, which covers the screen below the touch point. The area kept
// clear is the disc of `clearance` around the touch point together with the strip of
// the same half width running down from it; the nose's centre stays outside it, so with
// a clearance of a fingertip (about 100 canvas px) plus the nose's half size the whole
// drawn nose stays in sight.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace quenby {

// The box the nose's centre keeps to (world units); a box with no area is no bound.
struct NoseField {
  engine::Vec2 min{};
  engine::Vec2 max{};

  bool Bounded() const { return max.x > min.x && max.y > min.y; }
  engine::Vec2 Clamp(engine::Vec2 p) const;
  bool Contains(engine::Vec2 p, float slack = 0.0f) const;
};

// True when `point` lies in the area a finger touching at `finger` covers (both world
// units, y up): closer than `clearance` to the touch point, or below it and less than
// `clearance` to either side.
bool UnderFinger(engine::Vec2 point, engine::Vec2 finger, float clearance);

// `point` itself when it is not under the finger (inside the field or not: a nose still
// gliding in from outside is left to glide); otherwise the nearest point inside `field`
// that is not. A clearance of 0 or less is no finger at all. When the field leaves no
// room clear of the finger (under twice the clearance wide), the point is only clamped
// into the field.
engine::Vec2 KeepClearOfFinger(engine::Vec2 point, engine::Vec2 finger, float clearance,
                               const NoseField& field);

// `point` itself when it is at least `margin` outside every box (world units); otherwise
// the nearest place just across a side of one of the boxes that is inside `field`, outside
// every box and not under the finger. When there is none, `point` as it was.
engine::Vec2 KeepOutOfBoxes(engine::Vec2 point, const std::vector<NoseField>& boxes, float margin,
                            engine::Vec2 finger, float fingerClearance, const NoseField& field);

}  // namespace quenby
