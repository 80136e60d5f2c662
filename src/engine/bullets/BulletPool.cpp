#include "engine/bullets/BulletPool.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Rows are processed in blocks of this many lanes; the capacity is a multiple of it, so
// the per-bullet loops have a fixed inner trip count the compiler turns into vector code.
constexpr size_t kLanes = 8;
constexpr size_t kCacheLine = 64;
constexpr size_t kPage = 4096;
constexpr uint32_t kNoRow = std::numeric_limits<uint32_t>::max();
// Ages are sums of float frame times, so 60 frames may add up to a hair below 1 s. Moments
// a bullet waits for (pause, resume, end of life) are moved this much earlier, far less
// than a frame, so that they fall on the frame they name.
constexpr float kAgeTolerance = 1e-4f;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

uint64_t MakeId(uint32_t slot, uint32_t generation) {
  return (static_cast<uint64_t>(generation) << 32) | slot;
}

}  // namespace

// Every column is 4 bytes a row. All of them live in one block at staggered offsets:
// column k starts 128 * k bytes past a page boundary, so that row i of the columns a loop
// reads together never compete for one cache set, whatever the capacity.
struct BulletPool::Columns {
  enum Index {
    kX,
    kY,
    kDirX,
    kDirY,
    kSpeed,
    kAccel,
    kMaxSpeed,
    kMinSpeed,
    kTurnRate,
    kTurnCos,
    kTurnSin,
    kAge,
    kPauseStart,
    kPauseEnd,
    kLifeEnd,
    kRadius,
    kDrawRadius,
    kCell,
    kSlot,
    kFlag,
    // Only homing and weaving rows (the front of the table) use the columns from here on,
    // so moving an ordinary row copies just the ones above.
    kGeneralCount,
    kHomingRate = kGeneralCount,
    kHomingCos,
    kHomingSin,
    kWaveAmplitude,  // radians
    kWaveFrequency,
    kWaveSin,  // sin and cos of the weave's phase, advanced by rotation each frame
    kWaveCos,
    kWaveStepCos,  // the phase's rotation per frame
    kWaveStepSin,
    kTarget,
    kCount
  };

  std::unique_ptr<std::byte[]> block;
  std::byte* column[kCount] = {};

  float* F(Index i) const { return reinterpret_cast<float*>(column[i]); }
  uint32_t* U(Index i) const { return reinterpret_cast<uint32_t*>(column[i]); }
  int32_t* I(Index i) const { return reinterpret_cast<int32_t*>(column[i]); }

  void Allocate(size_t capacity) {
    // Page-sized columns plus two cache lines: column k starts 128 * k bytes into its page,
    // so the rows of all columns fall into different cache sets.
    const size_t stride = RoundUp(capacity * 4, kPage) + 2 * kCacheLine;
    // Value-initialised: padding rows past the live count hold harmless zeros.
    block = std::make_unique<std::byte[]>(stride * kCount + kCacheLine);
    auto base = reinterpret_cast<uintptr_t>(block.get());
    const size_t skew = (kCacheLine - base % kCacheLine) % kCacheLine;
    for (int k = 0; k < kCount; ++k) column[k] = block.get() + skew + stride * k;
  }
};

using C = BulletPool::Columns;

BulletPool::BulletPool() : columns_(std::make_unique<Columns>()) {}
BulletPool::~BulletPool() = default;

void BulletPool::Reserve(size_t bullets) {
  if (bullets > capacity_) Grow(std::min(RoundUp(bullets, kLanes), kMaxBullets));
}

void BulletPool::Grow(size_t capacity) {
  if (capacity <= capacity_) return;
  Columns next;
  next.Allocate(capacity);
  for (int k = 0; k < C::kCount; ++k) {
    if (count_ > 0) std::memcpy(next.column[k], columns_->column[k], count_ * 4);
  }
  columns_->block = std::move(next.block);
  std::copy(std::begin(next.column), std::end(next.column), std::begin(columns_->column));
  const size_t old = capacity_;
  capacity_ = capacity;
  slots_.resize(capacity_, Slot{kNoRow, 1});
  freeSlots_.reserve(capacity_);
  // Pushed from the top, so the lowest new slot is handed out first.
  for (size_t s = capacity_; s > old; --s) freeSlots_.push_back(static_cast<uint32_t>(s - 1));
}

uint64_t BulletPool::Spawn(const BulletSpawn& s) {
  if (count_ == capacity_) {
    if (capacity_ >= kMaxBullets) return 0;
    Grow(std::min(std::max<size_t>(kLanes * 32, capacity_ * 2), kMaxBullets));
  }
  const uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();

  // Rows stay grouped: homing [0, homingEnd_), weaving [homingEnd_, specialCount_), then
  // the ordinary ones. A new row takes the end of its group; the first row of each later
  // group moves to that group's end to make room.
  const bool homing = s.homingDegreesPerSecond > 0.0f;
  const bool special = homing || s.waveAmplitudeDegrees != 0.0f;
  size_t row = count_++;
  if (special) {
    MoveRow(specialCount_, row, false);
    row = specialCount_++;
  }
  if (homing) {
    MoveRow(homingEnd_, row, true);
    row = homingEnd_++;
  }

  Columns& c = *columns_;
  const float dt = rotationDelta_ > 0.0f ? rotationDelta_ : static_cast<float>(kFrameSeconds);
  const Vec2 dir = DirectionFromDegrees(s.directionDegrees);
  const bool pauseOn = s.usePauseAndResume && s.pauseTime >= 0.0f && s.pauseTime < s.resumeTime;
  c.F(C::kX)[row] = s.position.x;
  c.F(C::kY)[row] = s.position.y;
  c.F(C::kDirX)[row] = dir.x;
  c.F(C::kDirY)[row] = dir.y;
  c.F(C::kSpeed)[row] = s.speed;
  c.F(C::kAccel)[row] = s.acceleration;
  c.F(C::kMaxSpeed)[row] = s.useMaxSpeed ? s.maxSpeed : kInfinity;
  c.F(C::kMinSpeed)[row] = s.useMinSpeed ? s.minSpeed : -kInfinity;
  c.F(C::kTurnRate)[row] = s.turnDegreesPerSecond;
  // Special rows turn in their own pass; the shared rotation leaves them untouched.
  const float turn = special ? 0.0f : s.turnDegreesPerSecond * dt * kDegToRad;
  c.F(C::kTurnCos)[row] = std::cos(turn);
  c.F(C::kTurnSin)[row] = std::sin(turn);
  c.F(C::kAge)[row] = 0.0f;
  c.F(C::kPauseStart)[row] = pauseOn ? s.pauseTime - kAgeTolerance : kInfinity;
  c.F(C::kPauseEnd)[row] = pauseOn ? s.resumeTime - kAgeTolerance : kInfinity;
  c.F(C::kLifeEnd)[row] = s.lifetimeSeconds > 0.0f ? s.lifetimeSeconds - kAgeTolerance : kInfinity;
  c.F(C::kRadius)[row] = s.radius;
  c.F(C::kDrawRadius)[row] = s.drawRadius;
  const float homingRate = std::max(0.0f, s.homingDegreesPerSecond);
  const float homingStep = std::min(homingRate * dt, 180.0f) * kDegToRad;
  c.F(C::kHomingRate)[row] = homingRate;
  c.F(C::kHomingCos)[row] = std::cos(homingStep);
  c.F(C::kHomingSin)[row] = std::sin(homingStep);
  c.F(C::kWaveAmplitude)[row] = s.waveAmplitudeDegrees * kDegToRad;
  c.F(C::kWaveFrequency)[row] = s.waveFrequency;
  c.F(C::kWaveSin)[row] = 0.0f;
  c.F(C::kWaveCos)[row] = 1.0f;
  const float phaseStep = 2.0f * kPi * s.waveFrequency * dt;
  c.F(C::kWaveStepCos)[row] = std::cos(phaseStep);
  c.F(C::kWaveStepSin)[row] = std::sin(phaseStep);
  c.I(C::kCell)[row] = std::clamp(s.atlasCell, 0, std::max(0, atlasCells - 1));
  c.I(C::kTarget)[row] = s.homingTarget;
  c.U(C::kSlot)[row] = slot;
  c.U(C::kFlag)[row] = 0;
  slots_[slot].row = static_cast<uint32_t>(row);
  return MakeId(slot, slots_[slot].generation);
}

void BulletPool::MoveRow(size_t from, size_t to, bool special) {
  if (from == to) return;
  Columns& c = *columns_;
  const int columns = special ? C::kCount : C::kGeneralCount;
  for (int k = 0; k < columns; ++k) {
    uint32_t* col = reinterpret_cast<uint32_t*>(c.column[k]);
    col[to] = col[from];
  }
  slots_[c.U(C::kSlot)[to]].row = static_cast<uint32_t>(to);
}

void BulletPool::RemoveAt(size_t row) {
  Columns& c = *columns_;
  const uint32_t slot = c.U(C::kSlot)[row];
  slots_[slot].row = kNoRow;
  // Generation 0 is never handed out, so an id is never 0.
  if (++slots_[slot].generation == 0) slots_[slot].generation = 1;
  freeSlots_.push_back(slot);
  // The last row of the group fills the hole, the last row of the next group fills that
  // one, and so on, so the groups stay whole.
  size_t hole = row;
  if (hole < homingEnd_) {
    MoveRow(homingEnd_ - 1, hole, true);
    hole = --homingEnd_;
  }
  if (hole < specialCount_) {
    MoveRow(specialCount_ - 1, hole, true);
    hole = --specialCount_;
  }
  MoveRow(count_ - 1, hole, false);
  --count_;
}

void BulletPool::ReleaseAll() {
  const uint32_t* slots = columns_->U(C::kSlot);
  for (size_t row = 0; row < count_; ++row) {
    const uint32_t slot = slots[row];
    slots_[slot].row = kNoRow;
    if (++slots_[slot].generation == 0) slots_[slot].generation = 1;
    freeSlots_.push_back(slot);
  }
  count_ = 0;
  homingEnd_ = 0;
  specialCount_ = 0;
}

void BulletPool::RefreshTurnRotations(float dt) {
  rotationDelta_ = dt;
  Columns& c = *columns_;
  for (size_t row = 0; row < count_; ++row) {
    const bool special = row < specialCount_;
    const float turn = special ? 0.0f : c.F(C::kTurnRate)[row] * dt * kDegToRad;
    c.F(C::kTurnCos)[row] = std::cos(turn);
    c.F(C::kTurnSin)[row] = std::sin(turn);
    const float homingStep = std::min(c.F(C::kHomingRate)[row] * dt, 180.0f) * kDegToRad;
    c.F(C::kHomingCos)[row] = std::cos(homingStep);
    c.F(C::kHomingSin)[row] = std::sin(homingStep);
    const float phaseStep = 2.0f * kPi * c.F(C::kWaveFrequency)[row] * dt;
    c.F(C::kWaveStepCos)[row] = std::cos(phaseStep);
    c.F(C::kWaveStepSin)[row] = std::sin(phaseStep);
  }
}

int32_t BulletPool::TargetIndex(std::string_view tagName) {
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i].tag == tagName) return static_cast<int32_t>(i);
  }
  targets_.push_back({std::string(tagName), {}, false});
  return static_cast<int32_t>(targets_.size() - 1);
}

namespace {

// 1 / sqrt(v) for v > 0 to float precision, without std::sqrt: its error path for negative
// input would keep the loops that use it from becoming vector code.
inline float InverseSqrt(float v) {
  float y = std::bit_cast<float>(0x5f375a86u - (std::bit_cast<uint32_t>(v) >> 1));
  // Three Newton steps, written out so that the loops around stay free of branches.
  y *= 1.5f - 0.5f * v * y * y;
  y *= 1.5f - 0.5f * v * y * y;
  y *= 1.5f - 0.5f * v * y * y;
  return y;
}

}  // namespace

// Homing and weaving bullets change direction by rules that need a target or a sine;
// they are few, so they turn here one by one before the shared pass moves everybody.
void BulletPool::StepSpecial(float dt) {
  Columns& c = *columns_;
  float* dx = c.F(C::kDirX);
  float* dy = c.F(C::kDirY);
  const float* ages = c.F(C::kAge);
  const float* pauseStart = c.F(C::kPauseStart);
  const float* pauseEnd = c.F(C::kPauseEnd);
  const float* homingCos = c.F(C::kHomingCos);
  const float* homingSin = c.F(C::kHomingSin);
  const int32_t* target = c.I(C::kTarget);
  const float* x = c.F(C::kX);
  const float* y = c.F(C::kY);
  const float* turnRate = c.F(C::kTurnRate);
  const float* amplitude = c.F(C::kWaveAmplitude);
  float* ws = c.F(C::kWaveSin);
  float* wc = c.F(C::kWaveCos);
  const float* stepCos = c.F(C::kWaveStepCos);
  const float* stepSin = c.F(C::kWaveStepSin);
  const size_t targetCount = targets_.size();
  // The usual case, one target for every homing bullet: the same rule without branches,
  // so that it becomes vector code.
  const bool oneTarget = targetCount == 1 && targets_[0].found;
  const Vec2 t0 = oneTarget ? targets_[0].position : Vec2{};
  const size_t homingEnd = oneTarget ? homingEnd_ : 0;
#pragma GCC ivdep
  for (size_t i = 0; i < homingEnd; ++i) {
    const float age = ages[i] + dt;
    const int paused = (age >= pauseStart[i]) & (age < pauseEnd[i]);
    const float vx = t0.x - x[i];
    const float vy = t0.y - y[i];
    const float length2 = vx * vx + vy * vy;
    const float inv = InverseSqrt(length2 + 1e-12f);  // never 1 / 0; such a row does not turn
    const float length = length2 * inv;
    const float ox = dx[i];
    const float oy = dy[i];
    const float dot = ox * vx + oy * vy;
    const float cross = ox * vy - oy * vx;
    const float cosStep = homingCos[i];
    // Masks as 0/1 numbers, blended rather than branched on.
    const float side = static_cast<float>(static_cast<int>(cross >= 0.0f)) * 2.0f - 1.0f;
    const float sinStep = side * homingSin[i];
    const float rx = ox * cosStep - oy * sinStep;
    const float ry = ox * sinStep + oy * cosStep;
    const float k = 1.5f - 0.5f * (rx * rx + ry * ry);
    // Within this frame's turn it heads straight for the target, else it turns its most.
    const float within = static_cast<float>(static_cast<int>(dot >= cosStep * length));
    const float turns = static_cast<float>((1 - paused) & (length2 >= 1e-12f) & (target[i] == 0));
    const float nx = rx * k + within * (vx * inv - rx * k);
    const float ny = ry * k + within * (vy * inv - ry * k);
    dx[i] = ox + turns * (nx - ox);
    dy[i] = oy + turns * (ny - oy);
  }
  for (size_t i = homingEnd; i < homingEnd_; ++i) {
    const float age = ages[i] + dt;
    if (age >= pauseStart[i] && age < pauseEnd[i]) continue;
    const int32_t t = target[i];
    if (t < 0 || static_cast<size_t>(t) >= targetCount || !targets_[t].found) continue;
    const float vx = targets_[t].position.x - x[i];
    const float vy = targets_[t].position.y - y[i];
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
      // A rotation keeps the length but for rounding; one Newton step keeps it at 1.
      const float k = 1.5f - 0.5f * (nx * nx + ny * ny);
      dx[i] = nx * k;
      dy[i] = ny * k;
    }
  }

  // Weaving: the heading swings by amplitude * sin(phase); the phase turns by a stored
  // rotation, so no sine is taken per frame, and the frame's turn is a short series on a
  // quarter of the angle, doubled twice. Both rotations are renormalised against drift.
  const size_t weavingBegin = homingEnd_;
  const size_t weavingEnd = specialCount_;
#pragma GCC ivdep
  for (size_t i = weavingBegin; i < weavingEnd; ++i) {
    const float age = ages[i] + dt;
    const int paused = (age >= pauseStart[i]) & (age < pauseEnd[i]);
    const float s0 = ws[i];
    const float c0 = wc[i];
    float s1 = s0 * stepCos[i] + c0 * stepSin[i];
    float c1 = c0 * stepCos[i] - s0 * stepSin[i];
    const float k = 1.5f - 0.5f * (s1 * s1 + c1 * c1);
    s1 *= k;
    c1 *= k;
    const float angle = turnRate[i] * dt * kDegToRad + amplitude[i] * (s1 - s0);
    const float q = angle * 0.25f;
    const float q2 = q * q;
    float ca = 1.0f - q2 * (0.5f - q2 * (1.0f / 24.0f));
    float sa = q * (1.0f - q2 * (1.0f / 6.0f - q2 * (1.0f / 120.0f)));
    const float c2 = ca * ca - sa * sa;  // twice the quarter angle
    const float s2 = 2.0f * sa * ca;
    ca = c2 * c2 - s2 * s2;  // and twice again
    sa = 2.0f * s2 * c2;
    const float ox = dx[i];
    const float oy = dy[i];
    const float nx = ox * ca - oy * sa;
    const float ny = ox * sa + oy * ca;
    const float k2 = 1.5f - 0.5f * (nx * nx + ny * ny);
    // A paused bullet keeps its heading and its phase.
    const float moving = 1.0f - static_cast<float>(paused);
    ws[i] = s0 + moving * (s1 - s0);
    wc[i] = c0 + moving * (c1 - c0);
    dx[i] = ox + moving * (nx * k2 - ox);
    dy[i] = oy + moving * (ny * k2 - oy);
  }
}

namespace {

struct StepColumns {
  float* __restrict x;
  float* __restrict y;
  float* __restrict dx;
  float* __restrict dy;
  float* __restrict speed;
  const float* __restrict accel;
  const float* __restrict maxSpeed;
  const float* __restrict minSpeed;
  const float* __restrict turnCos;
  const float* __restrict turnSin;
  float* __restrict age;
  const float* __restrict pauseStart;
  const float* __restrict pauseEnd;
  const float* __restrict lifeEnd;
  uint32_t* __restrict flag;
};

struct Field {
  float cx, cy, halfX, halfY;
};

// Every row (live ones and the padding up to a whole block): age, pause window, turn, speed
// with its limits, move, and the release test. Branch-free, with the pause as a 0/1 mask,
// so that it becomes vector code.
void StepRows(const StepColumns& c, size_t blocks, float dt, Field f) {
  // Local restrict copies: the vectoriser must see that no store can change a column pointer.
  float* __restrict x = c.x;
  float* __restrict y = c.y;
  float* __restrict dx = c.dx;
  float* __restrict dy = c.dy;
  float* __restrict speed = c.speed;
  const float* __restrict accel = c.accel;
  const float* __restrict maxSpeed = c.maxSpeed;
  const float* __restrict minSpeed = c.minSpeed;
  const float* __restrict turnCos = c.turnCos;
  const float* __restrict turnSin = c.turnSin;
  float* __restrict ages = c.age;
  const float* __restrict pauseStart = c.pauseStart;
  const float* __restrict pauseEnd = c.pauseEnd;
  const float* __restrict lifeEnd = c.lifeEnd;
  uint32_t* __restrict flag = c.flag;
  const size_t n = blocks * kLanes;
  // Columns never overlap; g++ does not carry restrict through inlining, so say it here.
#pragma GCC ivdep
  for (size_t i = 0; i < n; ++i) {
    const float age = ages[i] + dt;
    ages[i] = age;
    const float paused = static_cast<float>((age >= pauseStart[i]) & (age < pauseEnd[i]));
    const float moving = 1.0f - paused;
    const float ox = dx[i];
    const float oy = dy[i];
    const float rx = ox * turnCos[i] - oy * turnSin[i];
    const float ry = ox * turnSin[i] + oy * turnCos[i];
    const float os = speed[i];
    float sp = os + accel[i] * dt;
    sp = std::min(sp, maxSpeed[i]);
    sp = std::max(sp, minSpeed[i]);  // the lower limit is applied last and wins
    const float nx = ox + moving * (rx - ox);
    const float ny = oy + moving * (ry - oy);
    const float ns = os + moving * (sp - os);
    const float step = moving * ns * dt;
    const float px = x[i] + nx * step;
    const float py = y[i] + ny * step;
    x[i] = px;
    y[i] = py;
    dx[i] = nx;
    dy[i] = ny;
    speed[i] = ns;
    flag[i] = static_cast<uint32_t>(age >= lifeEnd[i]) |
              static_cast<uint32_t>(std::fabs(px - f.cx) > f.halfX) |
              static_cast<uint32_t>(std::fabs(py - f.cy) > f.halfY);
  }
}

// True when none of the kLanes flags from `flags` is set: the scans skip whole blocks.
inline bool BlockClear(const uint32_t* flags) {
  uint32_t any = 0;
  for (size_t k = 0; k < kLanes; ++k) any |= flags[k];
  return any == 0;
}

}  // namespace

void BulletPool::Update(float dt, const Camera& camera) {
  if (count_ == 0) return;
  if (dt != rotationDelta_) RefreshTurnRotations(dt);
  if (specialCount_ > 0) {
    if (targetFinder_) {
      for (Target& t : targets_) t.found = targetFinder_(t.tag, t.position);
    }
    StepSpecial(dt);
  }

  Columns& c = *columns_;
  const StepColumns s{c.F(C::kX),        c.F(C::kY),       c.F(C::kDirX),     c.F(C::kDirY),
                      c.F(C::kSpeed),    c.F(C::kAccel),   c.F(C::kMaxSpeed), c.F(C::kMinSpeed),
                      c.F(C::kTurnCos),  c.F(C::kTurnSin), c.F(C::kAge),      c.F(C::kPauseStart),
                      c.F(C::kPauseEnd), c.F(C::kLifeEnd), c.U(C::kFlag)};
  const Vec3 centre = camera.GetNode().WorldPosition();
  const Vec2 half = camera.HalfExtents();
  const Field field{centre.x, centre.y, half.x + fieldMargin, half.y + fieldMargin};

  StepRows(s, RoundUp(count_, kLanes) / kLanes, dt, field);
  // Removal moves a later row into the freed one; that row's flag was set this frame too,
  // so the same row is looked at again.
  size_t i = 0;
  while (i < count_) {
    if (i % kLanes == 0 && i + kLanes <= count_ && BlockClear(s.flag + i)) {
      i += kLanes;
    } else if (s.flag[i] != 0) {
      RemoveAt(i);
    } else {
      ++i;
    }
  }
}

void BulletPool::Draw(const Camera& camera, DrawList& out) const {
  const Columns& c = *columns_;
  const float cellWidth = 1.0f / static_cast<float>(std::max(1, atlasCells));
  const Vec3 centre = camera.GetNode().WorldPosition();
  const Vec2 canvas = camera.CanvasSize();
  for (size_t i = 0; i < count_; ++i) {
    const float sx = (c.F(C::kX)[i] - centre.x) * kPixelsPerUnit + canvas.x * 0.5f;
    const float sy = -(c.F(C::kY)[i] - centre.y) * kPixelsPerUnit + canvas.y * 0.5f;
    const float h = c.F(C::kDrawRadius)[i] * kPixelsPerUnit;
    const float u = static_cast<float>(c.I(C::kCell)[i]) * cellWidth;
    out.AddQuad(atlasTexture,
                {Vec2{sx - h, sy - h}, {sx + h, sy - h}, {sx + h, sy + h}, {sx - h, sy + h}},
                {u, 0.0f}, {u + cellWidth, 1.0f}, Color::White());
  }
}

void BulletPool::QueryCircle(Vec2 centre, float radius,
                             const std::function<void(uint64_t id)>& hit) const {
  const Columns& c = *columns_;
  const float* __restrict x = c.F(C::kX);
  const float* __restrict y = c.F(C::kY);
  const float* __restrict r = c.F(C::kRadius);
  uint32_t* __restrict flag = c.U(C::kFlag);
  const size_t blocks = RoundUp(count_, kLanes) / kLanes;
  const size_t n = blocks * kLanes;
#pragma GCC ivdep
  for (size_t i = 0; i < n; ++i) {
    const float ddx = x[i] - centre.x;
    const float ddy = y[i] - centre.y;
    const float reach = r[i] + radius;
    flag[i] = static_cast<uint32_t>((ddx * ddx + ddy * ddy) <= reach * reach);
  }
  // Padding rows past the live count may hold old positions; only live rows count.
  const uint32_t* slots = c.U(C::kSlot);
  for (size_t b = 0; b < count_; b += kLanes) {
    if (b + kLanes <= count_ && BlockClear(flag + b)) continue;
    for (size_t i = b; i < std::min(b + kLanes, count_); ++i) {
      if (flag[i] != 0) hit(MakeId(slots[i], slots_[slots[i]].generation));
    }
  }
}

bool BulletPool::IsLive(uint64_t id) const {
  const auto slot = static_cast<uint32_t>(id & 0xffffffffu);
  const auto generation = static_cast<uint32_t>(id >> 32);
  return slot < slots_.size() && slots_[slot].row != kNoRow &&
         slots_[slot].generation == generation;
}

bool BulletPool::GetBullet(uint64_t id, Vec2& position, float& speed) const {
  if (!IsLive(id)) return false;
  const uint32_t row = slots_[static_cast<uint32_t>(id & 0xffffffffu)].row;
  position = {columns_->F(C::kX)[row], columns_->F(C::kY)[row]};
  speed = columns_->F(C::kSpeed)[row];
  return true;
}

std::string BulletPool::CheckConsistency() const {
  const Columns& c = *columns_;
  if (homingEnd_ > specialCount_ || specialCount_ > count_ || count_ > capacity_) {
    return "group bounds out of order";
  }
  size_t live = 0;
  for (const Slot& slot : slots_) live += slot.row != kNoRow;
  if (live != count_ || freeSlots_.size() != capacity_ - count_) {
    return "slot counts disagree with the row count";
  }
  for (size_t row = 0; row < count_; ++row) {
    // Only the homing and weaving groups keep their own columns (an ordinary row's are
    // left over from whatever lived there before).
    if (row < specialCount_) {
      const bool homing = c.F(C::kHomingRate)[row] > 0.0f;
      const bool weaving = !homing && c.F(C::kWaveAmplitude)[row] != 0.0f;
      if (homing != (row < homingEnd_) || weaving != (row >= homingEnd_)) {
        return "row " + std::to_string(row) + " is outside its group";
      }
    }
    const uint32_t slot = c.U(C::kSlot)[row];
    if (slot >= slots_.size() || slots_[slot].row != row) {
      return "row " + std::to_string(row) + " and its slot do not name each other";
    }
  }
  return {};
}

int BulletPool::GroupOf(uint64_t id) const {
  if (!IsLive(id)) return -1;
  const uint32_t row = slots_[static_cast<uint32_t>(id & 0xffffffffu)].row;
  return row < homingEnd_ ? 0 : row < specialCount_ ? 1 : 2;
}

void BulletPool::ForEachBullet(
    const std::function<void(uint64_t id, Vec2 position, float speed)>& fn) const {
  const Columns& c = *columns_;
  for (size_t i = 0; i < count_; ++i) {
    const uint32_t slot = c.U(C::kSlot)[i];
    fn(MakeId(slot, slots_[slot].generation), {c.F(C::kX)[i], c.F(C::kY)[i]}, c.F(C::kSpeed)[i]);
  }
}

}  // namespace quenby::engine
