/*
 * Produces the run's random numbers from a 64-bit state that each draw advances, with floats and
 * integers mapped from the raw 32-bit draws.
 */
#include "engine/core/Random.h"

namespace quenby::engine {

void Random::Seed(uint64_t seed) { Seed(0x853c49e6748fea9bULL ^ seed, seed); }

void Random::Seed(uint64_t initState, uint64_t sequence) {
  state_ = 0;
  // The lowest bit is forced to 1 because the generator reaches its full period only with an odd
  // increment.
  inc_ = (sequence << 1u) | 1u;
  NextU32();
  state_ += initState;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask keeps the left shift within 0..31: for rot 0 it is 0, where a plain 32 - rot would
  // shift by 32, which is undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Random::Next01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  // 24 bits over the closed interval, so both ends can come up.
  const float t = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

int Random::RangeInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint32_t>(maxExclusive - min);
  return min + static_cast<int>(NextU32() % span);
}

}  // namespace quenby::engine
