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

// One compiled form of the per-frame loops: the x86-64 baseline (or the target's own), or
// AVX2 with FMA for processors that have them.
struct VectorCode {
  const char* name;  // "baseline" or "avx2"
  // Moves every row of the table by its kind's rule and reports which to release: entries
  // of (first row << kRowShift) | a bit per row from there, for the vectors of rows with
  // any. `out` has room for one entry per kRowsPerEntry rows. Returns the number of entries.
  size_t (*step)(Table& table, const Frame& frame, uint32_t* out);
  // The rows whose contact circle overlaps the given one, reported as step does.
  size_t (*touching)(const Table& table, float centreX, float centreY, float radius, uint32_t* out);
};

// The widest form this processor runs; the baseline when `baseline` is true (to measure
// and test it on a processor that has more).
const VectorCode& ChooseVectorCode(bool baseline);

// Remakes the per-frame rotations for a new frame time.
void RefreshRotations(Table& table, float dt);
// The per-frame rotations of one row for frame time dt, from its rates.
void SetRotations(Table& table, size_t row, float dt);

// Moves the pool times stored in the table `by` seconds earlier (infinity stays).
void ShiftTimes(Table& table, float by);

}  // namespace quenby::engine::bullets
