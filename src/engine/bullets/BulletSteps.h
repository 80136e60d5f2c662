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
  float dt;                // seconds since the last frame
  float now;               // the table's time after this frame (pool clock less the table's epoch)
  float centreX, centreY;  // the visible field plus its margin; bullets beyond are released
  float halfX, halfY;
  const TargetPoint* targets;  // by the homing rows' target index
  size_t targetCount;
};

// A release or contact entry is (first row << kRowShift) | a bit per row from there, for
// up to kEntryRows rows.
constexpr unsigned kRowShift = 8;
constexpr size_t kEntryRows = kRowShift;
inline size_t FirstRow(uint32_t entry) { return entry >> kRowShift; }
// The fewest rows one entry covers: `out` arrays need a place for every so many rows.
constexpr size_t kRowsPerEntry = 4;

// Moves every row of the table by its kind's rule and reports which to release: entries of
// (first row << kRowShift) | a bit per row from there, for the vectors of rows with any.
// `out` has room for one entry per kRowsPerEntry rows. Returns the number of entries.
size_t Step(Table& table, const Frame& frame, uint32_t* out);

// The rows whose contact circle overlaps the given one, reported as Step does.
size_t Touching(const Table& table, float centreX, float centreY, float radius, uint32_t* out);

// Which compiled form of the loops runs: the x86-64 baseline (or the target's own), or
// AVX2 with FMA where the processor has them. Chosen once at start.
enum class VectorCode { kBaseline, kAvx2 };
VectorCode ActiveVectorCode();
// For measuring and testing the baseline on a processor that has more.
void UseBaselineVectorCode(bool baseline);

// Remakes the per-frame rotations for a new frame time.
void RefreshRotations(Table& table, float dt);
// The per-frame rotations of one row for frame time dt, from its rates.
void SetRotations(Table& table, size_t row, float dt);

// Moves the pool times stored in the table `by` seconds earlier (infinity stays).
void ShiftTimes(Table& table, float by);

}  // namespace quenby::engine::bullets
