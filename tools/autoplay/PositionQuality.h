// How good a place the nose is in, from how close the pollen came, how much of its escape
// room is threatened and how much pollen is closing in, and how near the field's edge it
// is (an edge is a wall the nose cannot dodge through). The planner's forecast and its
// ranking of the copies it played use the same measure.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "player/FingerClearance.h"

namespace quenby::autoplay {

inline double PositionQuality(float minGap, float share, float risk, engine::Vec2 nose,
                              const NoseField& field) {
  const double gap = std::min(static_cast<double>(minGap), 0.8);
  const double edgeX = std::max(0.0, 0.6 - std::min(nose.x - field.min.x, field.max.x - nose.x));
  const double edgeY = std::max(0.0, 0.6 - std::min(nose.y - field.min.y, field.max.y - nose.y));
  // A little pull towards the lower middle, where there is most time to see what comes.
  const double halfX = 0.5 * (field.max.x - field.min.x);
  const double halfY = 0.5 * (field.max.y - field.min.y);
  const double homeX = (nose.x - 0.5 * (field.min.x + field.max.x)) / halfX;
  const double homeY = (nose.y - (field.min.y + 0.25 * (field.max.y - field.min.y))) / halfY;
  return 2.5 * gap - 3.0 * share - 0.8 * std::min(risk, 3.0f) - 1.5 * (edgeX + edgeY) -
         0.05 * (homeX * homeX + homeY * homeY);
}

}  // namespace quenby::autoplay
