// Four rows handled as one value, written with GCC's vector extensions so that the loops
// over the columns are vector code by construction rather than by the optimiser's grace:
// SSE2 on x86-64 (no -march needed), NEON on arm64, SIMD128 or plain scalar code on the web.
//
// Internal to the bullets module.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenby::engine::bullets {

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));  // lane masks: -1 true, 0 false

inline F4 Load(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline I4 LoadInt(const int32_t* p) {
  I4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }
inline F4 Splat(float s) { return F4{s, s, s, s}; }
inline F4 Min(F4 a, F4 b) { return b < a ? b : a; }
inline F4 Max(F4 a, F4 b) { return a < b ? b : a; }
inline F4 Abs(F4 v) { return std::bit_cast<F4>(std::bit_cast<I4>(v) & 0x7fffffff); }

// Bit k set when lane k of the mask is true.
inline unsigned LaneBits(I4 mask) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_ps(std::bit_cast<__m128>(mask)));
#else
  return static_cast<unsigned>((mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8));
#endif
}

}  // namespace quenby::engine::bullets
