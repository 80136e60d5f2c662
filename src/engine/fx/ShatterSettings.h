// The authored behaviour of the shatter effect: how finely a picture breaks and how the
// fragments fly. Lengths are world units, times seconds.
//
//   { "columns": 7, "rows": 8, "jitter": 0.35, "speed": [1.5, 3.5],
//     "insideRadiusBoost": 1.5, "spin": [-360, 360], "gravity": [0, -6],
//     "lifetime": 1.3, "fadeStart": 0.4, "sortingOrder": 20 }
#pragma once

#include "engine/core/Math.h"
#include "engine/data/DataReader.h"

namespace quenby::engine {

struct ShatterSettings {
  int columns = 7;                 // fragments across (1..16)
  int rows = 8;                    // fragments down (1..16)
  float jitter = 0.3f;             // 0..0.45 of a cell: how far inner cut lines wander
  Vec2 speed{1.5f, 3.5f};          // world units per s, [min, max], away from the centre
  float insideRadiusBoost = 1.0f;  // extra speed factor at the centre, fading to 0 at the radius
  Vec2 spin{-360.0f, 360.0f};      // degrees per s, [min, max]
  Vec2 gravity{0.0f, -6.0f};       // world units per s^2
  float lifetime = 1.3f;           // s until a fragment is gone
  float fadeStart = 0.4f;          // 0..1 of the lifetime at which fading begins
  int sortingOrder = 20;           // among the world's sprites
};

// Reads every field by its name above, checks ranges and rejects unknown fields. False
// when a problem was added.
bool ReadShatterSettings(DataReader& reader, ShatterSettings& out);

}  // namespace quenby::engine
