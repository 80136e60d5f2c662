// The per-frame loops over a table's columns, kWidth rows at a time in values of type V
// (masks M). BulletSteps.cpp compiles this file more than once, each time inside its own
// namespace that names those and for another instruction set (it defines
// QUENBY_BULLETS_COMPILING_AVX2 around the AVX2 one: g++ does not announce the target a
// pragma sets); it includes nothing itself (BulletSteps.cpp includes what it needs first).

// Loads, stores and lane arithmetic, defined here so that each compiled form has its own.
template <typename V, typename T>
QUENBY_LANES V Load(const T* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename V>
QUENBY_LANES void Store(float* p, V v) {
  std::memcpy(p, &v, sizeof v);
}
template <typename V>
QUENBY_LANES V Splat(float s) {
  return V{} + s;
}
template <typename V>
QUENBY_LANES V Min(V a, V b) {
  return b < a ? b : a;
}
template <typename V>
QUENBY_LANES V Max(V a, V b) {
  return a < b ? b : a;
}
QUENBY_LANES V Abs(V v) { return __builtin_bit_cast(V, __builtin_bit_cast(M, v) & 0x7fffffff); }

// (x, y) turned by the rotation whose cosine and sine are (c, s).
QUENBY_LANES void Rotate(V& x, V& y, V c, V s) {
  const V ox = x;
  x = ox * c - y * s;
  y = ox * s + y * c;
}

// A rotation keeps a vector's length but for rounding; multiplied by this (one Newton step)
// a vector of nearly unit length is back at 1.
QUENBY_LANES V UnitFactor(V x, V y) { return 1.5f - 0.5f * (x * x + y * y); }

// Bit k set when lane k of the mask is true.
QUENBY_LANES unsigned Bits(M mask) {
#if defined(QUENBY_BULLETS_COMPILING_AVX2)
  return static_cast<unsigned>(_mm256_movemask_ps(__builtin_bit_cast(__m256, mask)));
#elif defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_ps(__builtin_bit_cast(__m128, mask)));
#else
  unsigned bits = 0;
  for (size_t k = 0; k < kWidth; ++k) bits |= (static_cast<unsigned>(mask[k]) & 1u) << k;
  return bits;
#endif
}

// 1 / sqrt(v) for v > 0: a square root and a division, each correctly rounded, so that
// every instruction set and every processor gives the same bits (the processors' quick
// estimates of it differ from one maker to another, and a recorded run must replay
// anywhere).
QUENBY_LANES V InverseSqrt(V v) {
#if defined(QUENBY_BULLETS_COMPILING_AVX2)
  const V root = __builtin_bit_cast(V, _mm256_sqrt_ps(__builtin_bit_cast(__m256, v)));
#elif defined(__SSE2__)
  const V root = __builtin_bit_cast(V, _mm_sqrt_ps(__builtin_bit_cast(__m128, v)));
#else
  V root;
  for (size_t k = 0; k < kWidth; ++k) root[k] = std::sqrt(v[k]);
#endif
  return 1.0f / root;
}

// Adds the entry for the rows from `row` whose bits are set: written every time and kept
// only when a bit is set, so the loops have no branch.
QUENBY_LANES size_t Record(uint32_t* out, size_t n, size_t row, unsigned bits) {
  out[n] = static_cast<uint32_t>(row << kRowShift) | bits;
  return n + (bits != 0);
}

// The release test, with the frame's values in every lane once for the whole loop.
struct ReleaseTest {
  V now, centreX, centreY, halfX, halfY;

  QUENBY_LANES explicit ReleaseTest(const Frame& f)
      : now(Splat<V>(f.now)),
        centreX(Splat<V>(f.centreX)),
        centreY(Splat<V>(f.centreY)),
        halfX(Splat<V>(f.halfX)),
        halfY(Splat<V>(f.halfY)) {}

  // The rows from `row`, now at (px, py): those whose lifetime is reached or that are out
  // of the field are recorded.
  QUENBY_LANES size_t Note(V px, V py, V lifeEnd, size_t row, uint32_t* out, size_t n) const {
    const M gone = (now >= lifeEnd) | (Abs(px - centreX) > halfX) | (Abs(py - centreY) > halfY);
    return Record(out, n, row, Bits(gone));
  }
};

// Pause window, turn, speed with its limits (the lower one last, so it wins), move. The
// turn is the kind's own: a fixed rotation, homing, weaving or none.
template <typename Turn>
QUENBY_LANES size_t StepGeneral(Table& t, const Frame& f, uint32_t* out, const Turn& turn) {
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
  const V now = release.now;
  const V dt = Splat<V>(f.dt);
  const V zero = Splat<V>(0.0f);
  size_t n = 0;
  for (size_t i = 0, rows = PaddedRows(t); i < rows; i += kWidth) {
    const M paused = (now >= Load<V>(pauseStart + i)) & (now < Load<V>(pauseEnd + i));
    const V ox = Load<V>(dx + i);
    const V oy = Load<V>(dy + i);
    const V ox0 = Load<V>(x + i);
    const V oy0 = Load<V>(y + i);
    V nx = ox;
    V ny = oy;
    turn(i, ox0, oy0, paused, nx, ny);
    const V os = Load<V>(speed + i);
    const V sp =
        Max(Min(os + Load<V>(accel + i) * dt, Load<V>(maxSpeed + i)), Load<V>(minSpeed + i));
    nx = paused ? ox : nx;
    ny = paused ? oy : ny;
    const V ns = paused ? os : sp;
    const V step = paused ? zero : ns * dt;
    const V px = ox0 + nx * step;
    const V py = oy0 + ny * step;
    Store(x + i, px);
    Store(y + i, py);
    Store(dx + i, nx);
    Store(dy + i, ny);
    Store(speed + i, ns);
    n = release.Note(px, py, Load<V>(lifeEnd + i), i, out, n);
  }
  return n;
}

// The turns: each takes the rows' positions, pause mask and heading and turns the heading
// (paused rows are put back by the step).
struct NoTurn {
  QUENBY_LANES void operator()(size_t, V, V, M, V&, V&) const {}
};

struct FixedTurn {
  const float* turnCos;
  const float* turnSin;
  explicit FixedTurn(const Table& t) : turnCos(t.F(kTurnCos)), turnSin(t.F(kTurnSin)) {}

  QUENBY_LANES void operator()(size_t i, V, V, M, V& hx, V& hy) const {
    Rotate(hx, hy, Load<V>(turnCos + i), Load<V>(turnSin + i));
  }
};

// Homing towards the one target every homing bullet has in the usual case: within this
// frame's turn it heads straight for the target, else it turns its most. Every choice is a
// lane mask.
struct HomingTurn {
  const float* homingCos;
  const float* homingSin;
  const int32_t* target;
  float tx, ty;

  HomingTurn(const Table& t, TargetPoint to)
      : homingCos(t.F(kHomingCos)),
        homingSin(t.F(kHomingSin)),
        target(t.I(kTarget)),
        tx(to.x),
        ty(to.y) {}

  QUENBY_LANES void operator()(size_t i, V x, V y, M, V& hx, V& hy) const {
    const V tiny = Splat<V>(1e-12f);
    const V vx = Splat<V>(tx) - x;
    const V vy = Splat<V>(ty) - y;
    const V length2 = vx * vx + vy * vy;
    const V inv = InverseSqrt(length2 + tiny);  // never 1 / 0; such a row does not turn
    const V ox = hx;
    const V oy = hy;
    const V cosStep = Load<V>(homingCos + i);
    const V sinLeft = Load<V>(homingSin + i);
    const V sinStep = ox * vy - oy * vx >= 0.0f ? sinLeft : -sinLeft;
    V rx = ox;
    V ry = oy;
    Rotate(rx, ry, cosStep, sinStep);
    const V k = UnitFactor(rx, ry);
    const M within = ox * vx + oy * vy >= cosStep * (length2 * inv);
    const M turns = (length2 >= tiny) & (Load<M>(target + i) == 0);
    hx = turns ? (within ? vx * inv : rx * k) : ox;
    hy = turns ? (within ? vy * inv : ry * k) : oy;
  }
};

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
  float turnScale;

  WeaveTurn(const Table& t, float dt)
      : turnRate(t.F(kTurnRate)),
        amplitude(t.F(kWaveAmplitude)),
        ws(t.F(kWaveSin)),
        wc(t.F(kWaveCos)),
        stepCos(t.F(kWaveStepCos)),
        stepSin(t.F(kWaveStepSin)),
        turnScale(dt * kDegToRad) {}

  QUENBY_LANES void operator()(size_t i, V, V, M paused, V& hx, V& hy) const {
    const V s0 = Load<V>(ws + i);
    const V c0 = Load<V>(wc + i);
    V c1 = c0;
    V s1 = s0;
    Rotate(c1, s1, Load<V>(stepCos + i), Load<V>(stepSin + i));
    const V k = UnitFactor(c1, s1);
    s1 *= k;
    c1 *= k;
    const V angle = Load<V>(turnRate + i) * turnScale + Load<V>(amplitude + i) * (s1 - s0);
    const V q = angle * 0.25f;
    const V q2 = q * q;
    V ca = 1.0f - q2 * (0.5f - q2 * (1.0f / 24.0f));
    V sa = q * (1.0f - q2 * (1.0f / 6.0f - q2 * (1.0f / 120.0f)));
    const V c2 = ca * ca - sa * sa;  // twice the quarter angle
    const V s2 = 2.0f * sa * ca;
    ca = c2 * c2 - s2 * s2;  // and twice again
    sa = 2.0f * s2 * c2;
    Rotate(hx, hy, ca, sa);
    const V k2 = UnitFactor(hx, hy);
    Store(ws + i, paused ? s0 : s1);
    Store(wc + i, paused ? c0 : c1);
    hx *= k2;
    hy *= k2;
  }
};

// Constant speed along a velocity turned by a fixed rotation every frame.
QUENBY_LANES size_t StepTurning(Table& t, const Frame& f, uint32_t* out) {
  float* x = t.F(kX);
  float* y = t.F(kY);
  float* vx = t.F(kVelX);
  float* vy = t.F(kVelY);
  const float* turnCos = t.F(kTurnCos);
  const float* turnSin = t.F(kTurnSin);
  const float* lifeEnd = t.F(kLifeEnd);
  const ReleaseTest release(f);
  const V dt = Splat<V>(f.dt);
  size_t n = 0;
  for (size_t i = 0, rows = PaddedRows(t); i < rows; i += kWidth) {
    V nx = Load<V>(vx + i);
    V ny = Load<V>(vy + i);
    Rotate(nx, ny, Load<V>(turnCos + i), Load<V>(turnSin + i));
    const V px = Load<V>(x + i) + nx * dt;
    const V py = Load<V>(y + i) + ny * dt;
    Store(x + i, px);
    Store(y + i, py);
    Store(vx + i, nx);
    Store(vy + i, ny);
    n = release.Note(px, py, Load<V>(lifeEnd + i), i, out, n);
  }
  return n;
}

QUENBY_LANES size_t StepStraight(Table& t, const Frame& f, uint32_t* out) {
  float* x = t.F(kX);
  float* y = t.F(kY);
  const float* vx = t.F(kVelX);
  const float* vy = t.F(kVelY);
  const float* lifeEnd = t.F(kLifeEnd);
  const ReleaseTest release(f);
  const V dt = Splat<V>(f.dt);
  size_t n = 0;
  for (size_t i = 0, rows = PaddedRows(t); i < rows; i += kWidth) {
    const V px = Load<V>(x + i) + Load<V>(vx + i) * dt;
    const V py = Load<V>(y + i) + Load<V>(vy + i) * dt;
    Store(x + i, px);
    Store(y + i, py);
    n = release.Note(px, py, Load<V>(lifeEnd + i), i, out, n);
  }
  return n;
}

// The entry points, compiled out of line for this instruction set.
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

size_t Touching(const Table& t, float cx, float cy, float radius, uint32_t* out) {
  const float* x = t.F(kX);
  const float* y = t.F(kY);
  const float* r = t.F(kRadius);
  const V centreX = Splat<V>(cx);
  const V centreY = Splat<V>(cy);
  const V reach = Splat<V>(radius);
  size_t n = 0;
  for (size_t i = 0, rows = PaddedRows(t); i < rows; i += kWidth) {
    const V ddx = Load<V>(x + i) - centreX;
    const V ddy = Load<V>(y + i) - centreY;
    const V touch = Load<V>(r + i) + reach;
    n = Record(out, n, i, Bits(ddx * ddx + ddy * ddy <= touch * touch));
  }
  return n;
}
