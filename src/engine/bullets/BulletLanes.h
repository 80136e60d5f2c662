// Rows handled four or eight at a time as one value, written with GCC's vector extensions
// so that the loops over the columns are vector code by construction rather than by the
// optimiser's grace.
//
// The same loops (BulletKernels.inl) are compiled twice on x86-64: four rows at a time for
// the baseline every x86-64 has (SSE2), and eight at a time for AVX2 with FMA, taken at run
// time when the processor has them (BulletSteps.cpp chooses). Elsewhere (arm64, the web)
// the four-row form alone, in whatever vector or scalar code the target offers.
//
// Internal to the bullets module, and to be included by BulletSteps.cpp alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define QUENBY_BULLETS_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// Every function that takes or returns a 32-byte vector is forced inline and compiled for
// the instruction set of its caller (BulletKernels.inl defines them), so no such value ever
// crosses a call; g++'s note that such calls pass it differently with AVX enabled is about
// calls between separately compiled code and does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
#define QUENBY_LANES inline __attribute__((always_inline))

namespace quenby::engine::bullets {

// Vectors of four rows (the baseline, one SSE2 or NEON register) and eight (AVX2).
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));  // lane masks: -1 true, 0 false
using F8 = float __attribute__((vector_size(32)));
using I8 = int32_t __attribute__((vector_size(32)));

}  // namespace quenby::engine::bullets
