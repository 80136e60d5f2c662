// The pool's storage, one table per kind of motion. A bullet's kind is fixed at emission,
// so each table holds only the columns its kind needs and each frame's loop over it reads
// only those: a straight bullet costs a frame five reads and two writes, not the twenty
// columns a bullet that may pause, accelerate and turn needs.
//
// Internal to the bullets module; the pool is the interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace quenby::engine::bullets {

// Kinds of motion, in the order the pool's checks and walks visit them.
enum class Motion : uint8_t {
  kHoming,    // turns towards a target; may also pause and accelerate
  kWeaving,   // heading swings on a sine; may also pause, accelerate and turn
  kGeneral,   // pauses, accelerates or has speed limits to apply; may turn
  kTurning,   // constant speed, turning at a constant rate
  kStraight,  // constant velocity
};
constexpr int kMotionCount = 5;

// Every column is 4 bytes a row (float, or int32/uint32 where named).
enum Column : uint8_t {
  kX,
  kY,
  kSpeed,    // the speed now; constant for turning and straight rows
  kLifeEnd,  // pool time at which the bullet is released (infinity: never)
  kRadius,
  kDrawRadius,
  kCell,        // int32 atlas cell
  kSlot,        // uint32 slot of the bullet's id
  kGeneration,  // uint32 generation of the bullet's id, so contacts name it without a lookup
  kVelX,        // turning and straight rows move by velocity
  kVelY,
  kTurnRate,  // degrees per second, kept to remake the rotation when the frame time changes
  kTurnCos,   // the turn of one frame as a rotation; identity where another rule turns
  kTurnSin,
  kDirX,  // unit heading of rows whose speed changes
  kDirY,
  kAccel,
  kMaxSpeed,    // +infinity when unlimited
  kMinSpeed,    // -infinity when unlimited
  kPauseStart,  // pool times of the pause window (infinity: none)
  kPauseEnd,
  kHomingRate,  // degrees per second
  kHomingCos,   // the most a homing bullet turns in a frame, as a rotation
  kHomingSin,
  kTarget,         // int32 pool target index
  kWaveAmplitude,  // radians
  kWaveFrequency,  // cycles per second
  kWaveSin,        // sin and cos of the weave's phase, advanced by rotation each frame
  kWaveCos,
  kWaveStepCos,  // the phase's rotation per frame
  kWaveStepSin,
  kColumnCount
};

using ColumnSet = uint32_t;

constexpr ColumnSet Columns(std::initializer_list<Column> list) {
  ColumnSet set = 0;
  for (Column c : list) set |= ColumnSet{1} << c;
  return set;
}

constexpr ColumnSet kCommonColumns =
    Columns({kX, kY, kSpeed, kLifeEnd, kRadius, kDrawRadius, kCell, kSlot, kGeneration});
constexpr ColumnSet kGeneralColumns =
    kCommonColumns | Columns({kTurnRate, kTurnCos, kTurnSin, kDirX, kDirY, kAccel, kMaxSpeed,
                              kMinSpeed, kPauseStart, kPauseEnd});

constexpr ColumnSet ColumnsOf(Motion motion) {
  switch (motion) {
    case Motion::kHoming:
      return kGeneralColumns | Columns({kHomingRate, kHomingCos, kHomingSin, kTarget});
    case Motion::kWeaving:
      return kGeneralColumns | Columns({kWaveAmplitude, kWaveFrequency, kWaveSin, kWaveCos,
                                        kWaveStepCos, kWaveStepSin});
    case Motion::kGeneral:
      return kGeneralColumns;
    case Motion::kTurning:
      return kCommonColumns | Columns({kVelX, kVelY, kTurnRate, kTurnCos, kTurnSin});
    case Motion::kStraight:
      return kCommonColumns | Columns({kVelX, kVelY});
  }
  return 0;
}

// Rows are handled in blocks of this many (one vector); a table's capacity is a multiple of
// it, so the loops never need a scalar tail (rows past the live count are computed and
// ignored).
constexpr size_t kBlock = 8;

// The columns of one kind in one memory block, each column starting 128 bytes further into
// its page than the previous one, so that row i of the columns a loop reads together never
// compete for one cache set, whatever the capacity. Memory comes zeroed and untouched pages
// cost nothing, so reserving room for many bullets of every kind is cheap.
class Table {
 public:
  explicit Table(Motion motion) : motion_(motion), set_(ColumnsOf(motion)) {
    for (int c = 0; c < kColumnCount; ++c) {
      if (Has(static_cast<Column>(c))) used_[usedCount_++] = static_cast<Column>(c);
    }
  }

  Motion motion() const { return motion_; }
  size_t count = 0;
  // Pool time the stored moments (lifetime end, pause window) count from.
  double epoch = 0.0;
  size_t capacity() const { return capacity_; }
  bool Has(Column c) const { return (set_ >> c) & 1u; }

  float* F(Column c) const { return reinterpret_cast<float*>(column_[c]); }
  uint32_t* U(Column c) const { return reinterpret_cast<uint32_t*>(column_[c]); }
  int32_t* I(Column c) const { return reinterpret_cast<int32_t*>(column_[c]); }

  // Keeps the live rows; `rows` is rounded up to whole blocks.
  void Grow(size_t rows);
  // Copies rows' columns over other rows', in order, one column at a time: the rows are
  // scattered, and one column's loads do not wait for each other.
  struct Move {
    uint32_t from, to;
  };
  void MoveRows(const Move* moves, size_t n);

 private:
  struct Free {
    void operator()(std::byte* p) const { std::free(p); }
  };

  Motion motion_;
  ColumnSet set_;
  Column used_[kColumnCount] = {};  // the columns of set_, in order
  int usedCount_ = 0;
  size_t capacity_ = 0;
  std::unique_ptr<std::byte, Free> block_;
  std::byte* column_[kColumnCount] = {};
};

}  // namespace quenby::engine::bullets
