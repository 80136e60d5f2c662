// The one seeded random source of a run (--seed). Its own generator (PCG32) and its
// own float mapping, so the same seed gives the same draws on every platform.
#pragma once

#include <cstdint>

namespace quenby::engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  // The run's seed: PCG32's own seeding below, with the sequence `seed` and a start state
  // mixed from it.
  void Seed(uint64_t seed);
  // PCG32's seeding (pcg32_srandom_r): a start state and the stream (sequence) to draw from.
  void Seed(uint64_t initState, uint64_t sequence);
  // Next raw 32-bit draw.
  uint32_t NextU32();
  // Uniform in [0, 1).
  float Next01();
  // Uniform in [min, max], both ends included (0.8..1.2 may give exactly 1.2).
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  int RangeInt(int min, int maxExclusive);

  // The generator's two words, for a fingerprint of a run's state: equal words give equal
  // draws from here on.
  uint64_t State() const { return state_; }
  uint64_t Increment() const { return inc_; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace quenby::engine
