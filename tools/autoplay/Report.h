// What a copy of the round reports after an order (a plain record, sent whole).
#pragma once

#include <cstdint>

#include "autoplay/PathStats.h"

namespace quenby::autoplay {

struct Report {
  enum class Kind : uint32_t { Hello, Done };
  Kind kind = Kind::Done;
  uint32_t node = 0;
  bool failed = false;                   // the work could not be done (message says why)
  bool dead = false;                     // the nose was hit
  bool cleared = false;                  // the round timer ran out with the nose alive
  int64_t frame = 0;                     // run frame after the work
  float noseX = 0.0f, noseY = 0.0f;      // world units
  int32_t fingerX = 0, fingerY = 0;      // canvas px
  float targetX = 0.0f, targetY = 0.0f;  // where the nose heads now (world), under drag
  float minGap = 0.0f;  // closest pollen edge to the nose's edge during a branch, units
  float share = 0.0f;   // share of the nose's escape room threatened at the end, 0..1
  float risk = 0.0f;    // pollen closing in on the nose at the end (0: none)
  PathStats stats;
  char message[512] = {};
};

}  // namespace quenby::autoplay
