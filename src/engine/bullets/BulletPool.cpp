#include "engine/bullets/BulletPool.h"

#include <algorithm>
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

// Every column is 4 bytes a row. All of them live in one block; column k starts one
// cache line further past a multiple of the column size than column k-1, so that rows
// of different columns never share a cache set at power-of-two capacities.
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
    kHomingRate,
    kHomingCos,
    kHomingSin,
    kWaveAmplitude,
    kWaveFrequency,
    kWaveClock,
    kCell,
    kTarget,
    kSlot,
    kFlag,
    kCount
  };

  std::unique_ptr<std::byte[]> block;
  std::byte* column[kCount] = {};

  float* F(Index i) const { return reinterpret_cast<float*>(column[i]); }
  uint32_t* U(Index i) const { return reinterpret_cast<uint32_t*>(column[i]); }
  int32_t* I(Index i) const { return reinterpret_cast<int32_t*>(column[i]); }

  void Allocate(size_t capacity) {
    const size_t stride = RoundUp(capacity * 4, kCacheLine) + kCacheLine;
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
  slotGeneration_.resize(capacity_, 1);
  slotRow_.resize(capacity_, kNoRow);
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

  const bool special = s.homingDegreesPerSecond > 0.0f || s.waveAmplitudeDegrees != 0.0f;
  size_t row = count_++;
  if (special) {
    // Keep the homing and weaving bullets at the front: move the first ordinary row out
    // of the way to the end.
    if (row != specialCount_) MoveRow(specialCount_, row);
    row = specialCount_++;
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
  const float homing = std::max(0.0f, s.homingDegreesPerSecond);
  const float homingStep = std::min(homing * dt, 180.0f) * kDegToRad;
  c.F(C::kHomingRate)[row] = homing;
  c.F(C::kHomingCos)[row] = std::cos(homingStep);
  c.F(C::kHomingSin)[row] = std::sin(homingStep);
  c.F(C::kWaveAmplitude)[row] = s.waveAmplitudeDegrees;
  c.F(C::kWaveFrequency)[row] = s.waveFrequency;
  c.F(C::kWaveClock)[row] = 0.0f;
  c.I(C::kCell)[row] = std::clamp(s.atlasCell, 0, std::max(0, atlasCells - 1));
  c.I(C::kTarget)[row] = s.homingTarget;
  c.U(C::kSlot)[row] = slot;
  c.U(C::kFlag)[row] = 0;
  slotRow_[slot] = static_cast<uint32_t>(row);
  return MakeId(slot, slotGeneration_[slot]);
}

void BulletPool::MoveRow(size_t from, size_t to) {
  if (from == to) return;
  Columns& c = *columns_;
  for (int k = 0; k < C::kCount; ++k) {
    uint32_t* col = reinterpret_cast<uint32_t*>(c.column[k]);
    col[to] = col[from];
  }
  slotRow_[c.U(C::kSlot)[to]] = static_cast<uint32_t>(to);
}

void BulletPool::RemoveAt(size_t row) {
  Columns& c = *columns_;
  const uint32_t slot = c.U(C::kSlot)[row];
  slotRow_[slot] = kNoRow;
  // Generation 0 is never handed out, so an id is never 0.
  if (++slotGeneration_[slot] == 0) slotGeneration_[slot] = 1;
  freeSlots_.push_back(slot);
  if (row < specialCount_) {
    const size_t lastSpecial = specialCount_ - 1;
    MoveRow(lastSpecial, row);
    MoveRow(count_ - 1, lastSpecial);
    --specialCount_;
  } else {
    MoveRow(count_ - 1, row);
  }
  --count_;
  // The vacated row keeps no flag that would make the next frame's scan think it died.
  c.U(C::kFlag)[count_] = 0;
  c.F(C::kLifeEnd)[count_] = kInfinity;
}

void BulletPool::ReleaseAll() {
  const uint32_t* slots = columns_->U(C::kSlot);
  for (size_t row = 0; row < count_; ++row) {
    const uint32_t slot = slots[row];
    slotRow_[slot] = kNoRow;
    if (++slotGeneration_[slot] == 0) slotGeneration_[slot] = 1;
    freeSlots_.push_back(slot);
  }
  count_ = 0;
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
  }
}

int32_t BulletPool::TargetIndex(std::string_view tagName) {
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i].tag == tagName) return static_cast<int32_t>(i);
  }
  targets_.push_back({std::string(tagName), {}, false});
  return static_cast<int32_t>(targets_.size() - 1);
}

// Homing and weaving bullets change direction by rules that need a target or a sine;
// they are few, so they turn here one by one before the shared pass moves everybody.
void BulletPool::StepSpecial(float dt) {
  Columns& c = *columns_;
  float* dx = c.F(C::kDirX);
  float* dy = c.F(C::kDirY);
  for (size_t i = 0; i < specialCount_; ++i) {
    const float age = c.F(C::kAge)[i] + dt;
    if (age >= c.F(C::kPauseStart)[i] && age < c.F(C::kPauseEnd)[i]) continue;
    if (c.F(C::kHomingRate)[i] > 0.0f) {
      const int32_t t = c.I(C::kTarget)[i];
      if (t < 0 || static_cast<size_t>(t) >= targets_.size() || !targets_[t].found) continue;
      const float vx = targets_[t].position.x - c.F(C::kX)[i];
      const float vy = targets_[t].position.y - c.F(C::kY)[i];
      const float length = std::sqrt(vx * vx + vy * vy);
      if (length < 1e-6f) continue;
      const float dot = dx[i] * vx + dy[i] * vy;
      const float cross = dx[i] * vy - dy[i] * vx;
      const float cosStep = c.F(C::kHomingCos)[i];
      if (dot >= cosStep * length) {
        // Within this frame's turn: head straight for the target.
        dx[i] = vx / length;
        dy[i] = vy / length;
      } else {
        const float sinStep = cross >= 0.0f ? c.F(C::kHomingSin)[i] : -c.F(C::kHomingSin)[i];
        const float nx = dx[i] * cosStep - dy[i] * sinStep;
        const float ny = dx[i] * sinStep + dy[i] * cosStep;
        const float n = std::sqrt(nx * nx + ny * ny);
        dx[i] = nx / n;
        dy[i] = ny / n;
      }
    } else {
      const float w = c.F(C::kWaveClock)[i];
      const float omega = 2.0f * kPi * c.F(C::kWaveFrequency)[i];
      const float weave =
          c.F(C::kWaveAmplitude)[i] * (std::sin(omega * (w + dt)) - std::sin(omega * w));
      c.F(C::kWaveClock)[i] = w + dt;
      const Vec2 d = Rotate({dx[i], dy[i]}, c.F(C::kTurnRate)[i] * dt + weave);
      dx[i] = d.x;
      dy[i] = d.y;
    }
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

// One block of kLanes bullets: age, pause window, turn, speed with its limits, move, and
// the release test. Written without branches so that it becomes vector code.
inline uint32_t StepBlock(const StepColumns& c, size_t base, float dt, Field f) {
  uint32_t any = 0;
  for (size_t k = 0; k < kLanes; ++k) {
    const size_t i = base + k;
    const float age = c.age[i] + dt;
    c.age[i] = age;
    const bool paused = (age >= c.pauseStart[i]) & (age < c.pauseEnd[i]);
    const float ox = c.dx[i];
    const float oy = c.dy[i];
    const float rx = ox * c.turnCos[i] - oy * c.turnSin[i];
    const float ry = ox * c.turnSin[i] + oy * c.turnCos[i];
    float sp = c.speed[i] + c.accel[i] * dt;
    sp = std::min(sp, c.maxSpeed[i]);
    sp = std::max(sp, c.minSpeed[i]);  // the lower limit is applied last and wins
    const float nx = paused ? ox : rx;
    const float ny = paused ? oy : ry;
    const float ns = paused ? c.speed[i] : sp;
    const float step = paused ? 0.0f : ns * dt;
    const float px = c.x[i] + nx * step;
    const float py = c.y[i] + ny * step;
    c.x[i] = px;
    c.y[i] = py;
    c.dx[i] = nx;
    c.dy[i] = ny;
    c.speed[i] = ns;
    const uint32_t dead =
        (age >= c.lifeEnd[i]) | (std::fabs(px - f.cx) > f.halfX) | (std::fabs(py - f.cy) > f.halfY);
    c.flag[i] = dead;
    any |= dead;
  }
  return any;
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

  const size_t fullBlocks = count_ / kLanes;
  uint32_t any = 0;
  for (size_t b = 0; b < fullBlocks; ++b) any |= StepBlock(s, b * kLanes, dt, field);
  if (count_ % kLanes != 0) {
    // The last block runs over padding rows too (the capacity is a whole number of
    // blocks); only the live lanes count.
    StepBlock(s, fullBlocks * kLanes, dt, field);
    for (size_t i = fullBlocks * kLanes; i < count_; ++i) any |= s.flag[i];
  }
  if (any == 0) return;
  // Removal moves a later row into the freed one; that row's flag was set this frame too.
  size_t i = 0;
  while (i < count_) {
    if (s.flag[i] != 0) {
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
  uint32_t any = 0;
  for (size_t b = 0; b < blocks; ++b) {
    for (size_t k = 0; k < kLanes; ++k) {
      const size_t i = b * kLanes + k;
      const float ddx = x[i] - centre.x;
      const float ddy = y[i] - centre.y;
      const float reach = r[i] + radius;
      const uint32_t touching = (ddx * ddx + ddy * ddy) <= reach * reach;
      flag[i] = touching;
      any |= touching & static_cast<uint32_t>(i < count_);
    }
  }
  if (any == 0) return;
  const uint32_t* slots = c.U(C::kSlot);
  for (size_t i = 0; i < count_; ++i) {
    if (flag[i] != 0) hit(MakeId(slots[i], slotGeneration_[slots[i]]));
  }
}

bool BulletPool::IsLive(uint64_t id) const {
  const auto slot = static_cast<uint32_t>(id & 0xffffffffu);
  const auto generation = static_cast<uint32_t>(id >> 32);
  return slot < slotRow_.size() && slotRow_[slot] != kNoRow && slotGeneration_[slot] == generation;
}

bool BulletPool::GetBullet(uint64_t id, Vec2& position, float& speed) const {
  if (!IsLive(id)) return false;
  const uint32_t row = slotRow_[static_cast<uint32_t>(id & 0xffffffffu)];
  position = {columns_->F(C::kX)[row], columns_->F(C::kY)[row]};
  speed = columns_->F(C::kSpeed)[row];
  return true;
}

void BulletPool::ForEachBullet(
    const std::function<void(uint64_t id, Vec2 position, float speed)>& fn) const {
  const Columns& c = *columns_;
  for (size_t i = 0; i < count_; ++i) {
    const uint32_t slot = c.U(C::kSlot)[i];
    fn(MakeId(slot, slotGeneration_[slot]), {c.F(C::kX)[i], c.F(C::kY)[i]}, c.F(C::kSpeed)[i]);
  }
}

}  // namespace quenby::engine
