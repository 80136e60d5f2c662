#include "engine/bullets/BulletSteps.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/bullets/BulletLanes.h"
#include "engine/core/Math.h"

namespace quenby::engine::bullets {

namespace {

size_t Blocks(const Table& t) { return (t.count + kBlock - 1) / kBlock; }

// The release test, with the frame's values in every lane once for the whole loop.
struct ReleaseTest {
  F4 now, centreX, centreY, halfX, halfY;

  explicit ReleaseTest(const Frame& f)
      : now(Splat(f.now)),
        centreX(Splat(f.centreX)),
        centreY(Splat(f.centreY)),
        halfX(Splat(f.halfX)),
        halfY(Splat(f.halfY)) {}

  // A block whose positions are now (px, py): lifetime reached or out of the field.
  // Records the block when any of its rows is to go.
  size_t Note(F4 px, F4 py, F4 lifeEnd, size_t block, uint32_t* out, size_t n) const {
    const I4 gone =
        (now >= lifeEnd) | (Abs(px - centreX) > halfX) | (Abs(py - centreY) > halfY);
    const unsigned bits = LaneBits(gone);
    out[n] = static_cast<uint32_t>(block << 4) | bits;
    return n + (bits != 0);  // written every time, kept only when a row goes: no branch
  }
};

// Pause window, turn, speed with its limits (the lower one last, so it wins), move. The
// turn is the kind's own: a fixed rotation, homing, weaving or none.
template <typename Turn>
size_t StepGeneral(Table& t, const Frame& f, uint32_t* out, const Turn& turn) {
  float* x = t.F(kX);
  float* y = t.F(kY);
  float* dx = t.F(kDirX);
  float* dy = t.F(kDirY);
  float* speed = t.F(kSpeed);
  const float* accel = t.F(kAccel);
  const float* maxSpeed = t.F(kMaxSpeed);
  const float* minSpeed = t.F(kMinSpeed);
  const float* pauseStart = t.F(kPauseStart);
  const float* pauseEnd = t.F(kPauseEnd);
  const float* lifeEnd = t.F(kLifeEnd);
  const ReleaseTest release(f);
  const F4 now = release.now;
  const F4 dt = Splat(f.dt);
  const F4 zero = Splat(0.0f);
  size_t n = 0;
  for (size_t b = 0, blocks = Blocks(t); b < blocks; ++b) {
    const size_t i = b * kBlock;
    const I4 paused = (now >= Load(pauseStart + i)) & (now < Load(pauseEnd + i));
    const F4 ox = Load(dx + i);
    const F4 oy = Load(dy + i);
    const F4 ox0 = Load(x + i);
    const F4 oy0 = Load(y + i);
    F4 nx = ox;
    F4 ny = oy;
    turn(i, ox0, oy0, paused, nx, ny);
    const F4 os = Load(speed + i);
    const F4 sp = Max(Min(os + Load(accel + i) * dt, Load(maxSpeed + i)), Load(minSpeed + i));
    nx = paused ? ox : nx;
    ny = paused ? oy : ny;
    const F4 ns = paused ? os : sp;
    const F4 step = paused ? zero : ns * dt;
    const F4 px = ox0 + nx * step;
    const F4 py = oy0 + ny * step;
    Store(x + i, px);
    Store(y + i, py);
    Store(dx + i, nx);
    Store(dy + i, ny);
    Store(speed + i, ns);
    n = release.Note(px, py, Load(lifeEnd + i), b, out, n);
  }
  return n;
}

// The turns: each takes the rows' positions, pause mask and heading and turns the heading
// (paused rows are put back by the step).
struct NoTurn {
  void operator()(size_t, F4, F4, I4, F4&, F4&) const {}
};

struct FixedTurn {
  const float* turnCos;
  const float* turnSin;
  explicit FixedTurn(const Table& t) : turnCos(t.F(kTurnCos)), turnSin(t.F(kTurnSin)) {}

  void operator()(size_t i, F4, F4, I4, F4& hx, F4& hy) const {
    const F4 tc = Load(turnCos + i);
    const F4 ts = Load(turnSin + i);
    const F4 ox = hx;
    hx = ox * tc - hy * ts;
    hy = ox * ts + hy * tc;
  }
};

// Constant speed along a velocity turned by a fixed rotation every frame.
size_t StepTurning(Table& t, const Frame& f, uint32_t* out) {
  float* x = t.F(kX);
  float* y = t.F(kY);
  float* vx = t.F(kVelX);
  float* vy = t.F(kVelY);
  const float* turnCos = t.F(kTurnCos);
  const float* turnSin = t.F(kTurnSin);
  const float* lifeEnd = t.F(kLifeEnd);
  const ReleaseTest release(f);
  const F4 dt = Splat(f.dt);
  size_t n = 0;
  for (size_t b = 0, blocks = Blocks(t); b < blocks; ++b) {
    const size_t i = b * kBlock;
    const F4 ox = Load(vx + i);
    const F4 oy = Load(vy + i);
    const F4 tc = Load(turnCos + i);
    const F4 ts = Load(turnSin + i);
    const F4 nx = ox * tc - oy * ts;
    const F4 ny = ox * ts + oy * tc;
    const F4 px = Load(x + i) + nx * dt;
    const F4 py = Load(y + i) + ny * dt;
    Store(x + i, px);
    Store(y + i, py);
    Store(vx + i, nx);
    Store(vy + i, ny);
    n = release.Note(px, py, Load(lifeEnd + i), b, out, n);
  }
  return n;
}

size_t StepStraight(Table& t, const Frame& f, uint32_t* out) {
  float* x = t.F(kX);
  float* y = t.F(kY);
  const float* vx = t.F(kVelX);
  const float* vy = t.F(kVelY);
  const float* lifeEnd = t.F(kLifeEnd);
  const ReleaseTest release(f);
  const F4 dt = Splat(f.dt);
  size_t n = 0;
  for (size_t b = 0, blocks = Blocks(t); b < blocks; ++b) {
    const size_t i = b * kBlock;
    const F4 px = Load(x + i) + Load(vx + i) * dt;
    const F4 py = Load(y + i) + Load(vy + i) * dt;
    Store(x + i, px);
    Store(y + i, py);
    n = release.Note(px, py, Load(lifeEnd + i), b, out, n);
  }
  return n;
}

// 1 / sqrt(v) for v > 0 to nearly float precision: a first guess, then Newton steps (the
// vector extensions have no square root). SSE's guess is good to 12 bits, so one step does;
// the guess from the bits needs three.
inline F4 InverseSqrt(F4 v) {
  const F4 half = v * 0.5f;
#if defined(__SSE2__)
  F4 y = std::bit_cast<F4>(_mm_rsqrt_ps(std::bit_cast<__m128>(v)));
#else
  F4 y = std::bit_cast<F4>(0x5f375a86 - (std::bit_cast<I4>(v) >> 1));
  y *= 1.5f - half * y * y;
  y *= 1.5f - half * y * y;
#endif
  y *= 1.5f - half * y * y;
  return y;
}

// Homing towards the one target every homing bullet has in the usual case: within this
// frame's turn it heads straight for the target, else it turns its most. Every choice is a
// lane mask.
struct HomingTurn {
  const float* homingCos;
  const float* homingSin;
  const int32_t* target;
  F4 tx, ty;

  HomingTurn(const Table& t, TargetPoint to)
      : homingCos(t.F(kHomingCos)),
        homingSin(t.F(kHomingSin)),
        target(t.I(kTarget)),
        tx(Splat(to.x)),
        ty(Splat(to.y)) {}

  void operator()(size_t i, F4 x, F4 y, I4, F4& hx, F4& hy) const {
    const F4 tiny = Splat(1e-12f);
    const F4 vx = tx - x;
    const F4 vy = ty - y;
    const F4 length2 = vx * vx + vy * vy;
    const F4 inv = InverseSqrt(length2 + tiny);  // never 1 / 0; such a row does not turn
    const F4 ox = hx;
    const F4 oy = hy;
    const F4 cosStep = Load(homingCos + i);
    const F4 sinLeft = Load(homingSin + i);
    const F4 sinStep = ox * vy - oy * vx >= 0.0f ? sinLeft : -sinLeft;
    const F4 rx = ox * cosStep - oy * sinStep;
    const F4 ry = ox * sinStep + oy * cosStep;
    // A rotation keeps the length but for rounding; one Newton step keeps it at 1.
    const F4 k = 1.5f - 0.5f * (rx * rx + ry * ry);
    const I4 within = ox * vx + oy * vy >= cosStep * (length2 * inv);
    const I4 turns = (length2 >= tiny) & (LoadInt(target + i) == 0);
    hx = turns ? (within ? vx * inv : rx * k) : ox;
    hy = turns ? (within ? vy * inv : ry * k) : oy;
  }
};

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

// Weaving: the heading swings by amplitude * sin(phase); the phase turns by a stored
// rotation, so no sine is taken per frame, and the frame's turn is a short series on a
// quarter of the angle, doubled twice. Both rotations are renormalised against drift. A
// paused bullet keeps its phase as well as its heading.
struct WeaveTurn {
  const float* turnRate;
  const float* amplitude;
  float* ws;
  float* wc;
  const float* stepCos;
  const float* stepSin;
  F4 turnScale;

  WeaveTurn(const Table& t, float dt)
      : turnRate(t.F(kTurnRate)),
        amplitude(t.F(kWaveAmplitude)),
        ws(t.F(kWaveSin)),
        wc(t.F(kWaveCos)),
        stepCos(t.F(kWaveStepCos)),
        stepSin(t.F(kWaveStepSin)),
        turnScale(Splat(dt * kDegToRad)) {}

  void operator()(size_t i, F4, F4, I4 paused, F4& hx, F4& hy) const {
    const F4 s0 = Load(ws + i);
    const F4 c0 = Load(wc + i);
    const F4 pc = Load(stepCos + i);
    const F4 ps = Load(stepSin + i);
    F4 s1 = s0 * pc + c0 * ps;
    F4 c1 = c0 * pc - s0 * ps;
    const F4 k = 1.5f - 0.5f * (s1 * s1 + c1 * c1);
    s1 *= k;
    c1 *= k;
    const F4 angle = Load(turnRate + i) * turnScale + Load(amplitude + i) * (s1 - s0);
    const F4 q = angle * 0.25f;
    const F4 q2 = q * q;
    F4 ca = 1.0f - q2 * (0.5f - q2 * (1.0f / 24.0f));
    F4 sa = q * (1.0f - q2 * (1.0f / 6.0f - q2 * (1.0f / 120.0f)));
    const F4 c2 = ca * ca - sa * sa;  // twice the quarter angle
    const F4 s2 = 2.0f * sa * ca;
    ca = c2 * c2 - s2 * s2;  // and twice again
    sa = 2.0f * s2 * c2;
    const F4 ox = hx;
    const F4 oy = hy;
    const F4 nx = ox * ca - oy * sa;
    const F4 ny = ox * sa + oy * ca;
    const F4 k2 = 1.5f - 0.5f * (nx * nx + ny * ny);
    Store(ws + i, paused ? s0 : s1);
    Store(wc + i, paused ? c0 : c1);
    hx = nx * k2;
    hy = ny * k2;
  }
};

}  // namespace

size_t Step(Table& table, const Frame& frame, uint32_t* out) {
  switch (table.motion()) {
    case Motion::kHoming:
      if (frame.targetCount == 1 && frame.targets[0].found) {
        return StepGeneral(table, frame, out, HomingTurn(table, frame.targets[0]));
      }
      TurnHomingTowards(table, frame.now, frame.targets, frame.targetCount);
      return StepGeneral(table, frame, out, NoTurn{});
    case Motion::kWeaving:
      return StepGeneral(table, frame, out, WeaveTurn(table, frame.dt));
    case Motion::kGeneral:
      return StepGeneral(table, frame, out, FixedTurn(table));
    case Motion::kTurning:
      return StepTurning(table, frame, out);
    case Motion::kStraight:
      return StepStraight(table, frame, out);
  }
  return 0;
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
