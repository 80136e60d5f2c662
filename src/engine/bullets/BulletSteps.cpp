#include "engine/bullets/BulletSteps.h"

#include <algorithm>
#include <cmath>

#include "engine/bullets/BulletLanes.h"
#include "engine/core/Math.h"

namespace quenby::engine::bullets {

static_assert(kBlock % 8 == 0 && kRowsPerEntry == 4, "a block is whole vectors of rows");

namespace {

// The rows a loop runs over: the live ones and the padding up to a whole block.
size_t PaddedRows(const Table& t) { return (t.count + kBlock - 1) / kBlock * kBlock; }

// The same rule one row at a time, for homing bullets aimed at several targets (or at one
// that is not there this frame); run before the step, which then leaves headings alone.
void TurnHomingTowards(Table& t, float now, const TargetPoint* targets, size_t targetCount) {
  float* dx = t.F(kDirX);
  float* dy = t.F(kDirY);
  const float* pauseStart = t.F(kPauseStart);
  const float* pauseEnd = t.F(kPauseEnd);
  const float* homingCos = t.F(kHomingCos);
  const float* homingSin = t.F(kHomingSin);
  const int32_t* target = t.I(kTarget);
  const float* x = t.F(kX);
  const float* y = t.F(kY);
  for (size_t i = 0; i < t.count; ++i) {
    if (now >= pauseStart[i] && now < pauseEnd[i]) continue;
    const int32_t k = target[i];
    if (k < 0 || static_cast<size_t>(k) >= targetCount || !targets[k].found) continue;
    const float vx = targets[k].x - x[i];
    const float vy = targets[k].y - y[i];
    const float length = std::sqrt(vx * vx + vy * vy);
    if (length < 1e-6f) continue;
    const float dot = dx[i] * vx + dy[i] * vy;
    const float cross = dx[i] * vy - dy[i] * vx;
    const float cosStep = homingCos[i];
    if (dot >= cosStep * length) {
      const float inv = 1.0f / length;
      dx[i] = vx * inv;
      dy[i] = vy * inv;
    } else {
      const float sinStep = cross >= 0.0f ? homingSin[i] : -homingSin[i];
      const float nx = dx[i] * cosStep - dy[i] * sinStep;
      const float ny = dx[i] * sinStep + dy[i] * cosStep;
      const float r = 1.5f - 0.5f * (nx * nx + ny * ny);
      dx[i] = nx * r;
      dy[i] = ny * r;
    }
  }
}

}  // namespace

// The loops, compiled once for the baseline of the target...
namespace baseline {
namespace {
using V = F4;
using M = I4;
constexpr size_t kWidth = 4;
#include "engine/bullets/BulletKernels.inl"
}  // namespace
}  // namespace baseline

#if defined(QUENBY_BULLETS_AVX2)
// ...and once more for AVX2 with FMA, used only where the processor has both.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif
#define QUENBY_BULLETS_COMPILING_AVX2 1
namespace avx2 {
namespace {
using V = F8;
using M = I8;
constexpr size_t kWidth = 8;
#include "engine/bullets/BulletKernels.inl"
}  // namespace
}  // namespace avx2
#undef QUENBY_BULLETS_COMPILING_AVX2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

namespace {

constexpr VectorCode kBaseline = {"baseline", baseline::Step, baseline::Touching};
#if defined(QUENBY_BULLETS_AVX2)
constexpr VectorCode kAvx2 = {"avx2", avx2::Step, avx2::Touching};
#endif

}  // namespace

const VectorCode& ChooseVectorCode(bool baseline) {
#if defined(QUENBY_BULLETS_AVX2)
  __builtin_cpu_init();
  if (!baseline && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return kAvx2;
#else
  (void)baseline;
#endif
  return kBaseline;
}

void SetRotations(Table& t, size_t row, float dt) {
  switch (t.motion()) {
    case Motion::kHoming: {
      // Its own rule turns it; the shared step leaves its heading alone.
      t.F(kTurnCos)[row] = 1.0f;
      t.F(kTurnSin)[row] = 0.0f;
      const float step = std::min(t.F(kHomingRate)[row] * dt, 180.0f) * kDegToRad;
      t.F(kHomingCos)[row] = std::cos(step);
      t.F(kHomingSin)[row] = std::sin(step);
      return;
    }
    case Motion::kWeaving: {
      t.F(kTurnCos)[row] = 1.0f;
      t.F(kTurnSin)[row] = 0.0f;
      const float phaseStep = 2.0f * kPi * t.F(kWaveFrequency)[row] * dt;
      t.F(kWaveStepCos)[row] = std::cos(phaseStep);
      t.F(kWaveStepSin)[row] = std::sin(phaseStep);
      return;
    }
    case Motion::kGeneral:
    case Motion::kTurning: {
      // Most general rows do not turn; they need no trigonometry.
      const float turn = t.F(kTurnRate)[row] * dt * kDegToRad;
      t.F(kTurnCos)[row] = turn == 0.0f ? 1.0f : std::cos(turn);
      t.F(kTurnSin)[row] = turn == 0.0f ? 0.0f : std::sin(turn);
      return;
    }
    case Motion::kStraight:
      return;  // its velocity is per second
  }
}

void RefreshRotations(Table& table, float dt) {
  for (size_t row = 0; row < table.count; ++row) SetRotations(table, row, dt);
}

void ShiftTimes(Table& t, float by) {
  for (const Column c : {kLifeEnd, kPauseStart, kPauseEnd}) {
    if (!t.Has(c)) continue;
    float* times = t.F(c);
    // Infinity minus anything stays infinity.
    for (size_t i = 0; i < t.count; ++i) times[i] -= by;
  }
}

}  // namespace quenby::engine::bullets
