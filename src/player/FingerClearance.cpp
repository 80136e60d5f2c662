#include "player/FingerClearance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quenby {

engine::Vec2 NoseField::Clamp(engine::Vec2 p) const {
  if (!Bounded()) return p;
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

bool NoseField::Contains(engine::Vec2 p, float slack) const {
  if (!Bounded()) return true;
  return p.x >= min.x - slack && p.x <= max.x + slack && p.y >= min.y - slack &&
         p.y <= max.y + slack;
}

bool UnderFinger(engine::Vec2 point, engine::Vec2 finger, float clearance) {
  if (clearance <= 0.0f) return false;
  const engine::Vec2 d = point - finger;
  if (d.y <= 0.0f && std::fabs(d.x) < clearance) return true;
  return engine::LengthSquared(d) < clearance * clearance;
}

engine::Vec2 KeepClearOfFinger(engine::Vec2 point, engine::Vec2 finger, float clearance,
                               const NoseField& field) {
  if (!UnderFinger(point, finger, clearance)) return point;
  const engine::Vec2 clamped = field.Clamp(point);

  // The nearest allowed point lies where the finger's edge (the arc above the touch point,
  // the two sides of the strip below) or the field's edge bounds the allowed set, or where
  // the two edges cross: try each such place and keep the nearest that is allowed. The
  // candidates sit a hair outside the edge, so rounding never leaves them under it.
  const float r = clearance * (1.0f + 1e-5f) + 1e-5f;
  engine::Vec2 best = clamped;
  float bestDistance = std::numeric_limits<float>::infinity();
  auto consider = [&](engine::Vec2 c) {
    if (!field.Contains(c, 1e-6f) || UnderFinger(c, finger, clearance)) return;
    const float d = engine::LengthSquared(c - point);
    if (d < bestDistance) {
      bestDistance = d;
      best = field.Clamp(c);
    }
  };

  const engine::Vec2 away = point - finger;
  const float length = engine::Length(away);
  // Straight out of the disc (straight up from a point on the touch itself).
  consider(length > 1e-6f ? finger + away * (r / length) : finger + engine::Vec2{0.0f, r});
  for (const float side : {-1.0f, 1.0f}) {
    // Out of the strip sideways, at the same height, or beside the touch point.
    consider({finger.x + side * r, std::min(point.y, finger.y)});
    consider({finger.x + side * r, std::min(clamped.y, finger.y)});
  }
  if (field.Bounded()) {
    for (const float y : {field.min.y, field.max.y}) {
      const float dy = y - finger.y;
      if (dy >= 0.0f && dy <= r) {
        const float dx = std::sqrt(std::max(0.0f, r * r - dy * dy));
        consider({finger.x - dx, y});
        consider({finger.x + dx, y});
      }
      if (dy <= 0.0f) {
        consider({finger.x - r, y});
        consider({finger.x + r, y});
      }
      consider({clamped.x, y});
    }
    for (const float x : {field.min.x, field.max.x}) {
      const float dx = x - finger.x;
      if (std::fabs(dx) <= r) consider({x, finger.y + std::sqrt(std::max(0.0f, r * r - dx * dx))});
      consider({x, clamped.y});
    }
    for (const float x : {field.min.x, field.max.x}) {
      for (const float y : {field.min.y, field.max.y}) consider({x, y});
    }
  }
  return best;
}

engine::Vec2 KeepOutOfBoxes(engine::Vec2 point, const std::vector<NoseField>& boxes, float margin,
                            engine::Vec2 finger, float fingerClearance, const NoseField& field) {
  auto inside = [&](const NoseField& b, engine::Vec2 p) {
    return p.x > b.min.x - margin && p.x < b.max.x + margin && p.y > b.min.y - margin &&
           p.y < b.max.y + margin;
  };
  auto allowed = [&](engine::Vec2 p) {
    if (!field.Contains(p, 1e-6f) || UnderFinger(p, finger, fingerClearance)) return false;
    for (const NoseField& b : boxes) {
      if (inside(b, p)) return false;
    }
    return true;
  };
  if (std::none_of(boxes.begin(), boxes.end(),
                   [&](const NoseField& b) { return inside(b, point); })) {
    return point;
  }
  // Out across a side of any box, a hair beyond the margin (a widget may lie inside
  // another: a banner's words inside the banner); the nearest that is allowed.
  const float out = margin * (1.0f + 1e-5f) + 1e-5f;
  engine::Vec2 best = point;
  float bestDistance = -1.0f;
  for (const NoseField& b : boxes) {
    const engine::Vec2 candidates[] = {{b.min.x - out, point.y},
                                       {b.max.x + out, point.y},
                                       {point.x, b.min.y - out},
                                       {point.x, b.max.y + out}};
    for (const engine::Vec2 c : candidates) {
      if (!allowed(c)) continue;
      const float d = engine::LengthSquared(c - point);
      if (bestDistance < 0.0f || d < bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
  }
  return best;
}

}  // namespace quenby
