// The per-frame rules of each kind of motion, as loops over a table's columns.
//
// Internal to the bullets module; BulletPool runs them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/bullets/BulletTable.h"

namespace quenby::engine::bullets {

// A homing target as found this frame.
struct TargetPoint {
  float x = 0, y = 0;
  bool found = false;
};

// What a frame's step needs to know besides the rows.
struct Frame {
  float dt;   // seconds since the last frame
  float now;  // pool time after this frame, the clock the pause and lifetime moments use
  float centreX, centreY;  // the visible field plus its margin; bullets beyond are released
  float halfX, halfY;
  const TargetPoint* targets;  // by the homing rows' target index
  size_t targetCount;
};

// Moves every row of the table by its kind's rule and reports which to release: one entry
// per block with any, (block index << 4) | a bit per row of the block (row order). `out`
// has room for one entry per block. Returns the number of entries.
size_t Step(Table& table, const Frame& frame, uint32_t* out);

// Remakes the per-frame rotations for a new frame time.
void RefreshRotations(Table& table, float dt);
// The per-frame rotations of one row for frame time dt, from its rates.
void SetRotations(Table& table, size_t row, float dt);

// Moves the pool times stored in the table `by` seconds earlier (infinity stays).
void ShiftTimes(Table& table, float by);

}  // namespace quenby::engine::bullets
