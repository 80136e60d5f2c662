/*
 * Keeps flying bullets in one table per kind of motion, packed without gaps, and finds a bullet
 * again through a slot that names its table and row. A spawn picks the cheapest table that fits,
 * appends a row and takes a free slot. A frame advances the shared clock, resolves homing targets,
 * steps the tables one at a time and fills the holes of finished rows from the table's end. Slots
 * are corrected only once the tables are done, so lookups by id belong before or after a frame's
 * steps. Steps and contact queries share one scratch list, which each result must leave before the
 * next is made.
 */
#include "engine/bullets/BulletPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/bullets/BulletTable.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

using bullets::kMotionCount;
using bullets::Motion;
using bullets::Table;

namespace {

// Stands for "no limit" in speeds and "never" in moments, so the rows need no separate flags.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The clock is summed from float frame times, so 60 frames may add up to a hair below 1 s.
// Moments a bullet waits for (pause, resume, end of life) are moved this much earlier, far
// less than a frame, so that they fall on the frame they name.
constexpr double kTimeTolerance = 1e-4;
// The stored moments are floats, counted in each table from an epoch of its own. A table's
// epoch moves this much later (and its moments this much earlier) once the clock is that
// far past it, so they keep a precision of a few microseconds however long a round lasts;
// at most one table a frame, so that no frame does all the work.
constexpr double kRebaseSeconds = 64.0;
constexpr size_t kFirstGrowth = 256;

// The generation fills the high 32 bits and the slot the low 32: slot 5 in generation 2 gives
// 8589934597. Find takes it apart the same way.
uint64_t MakeId(uint32_t slot, uint32_t generation) {
  return (static_cast<uint64_t>(generation) << 32) | slot;
}

// An empty capacity becomes 256, then 512, 1024 and so on, cut at the ceiling: with a ceiling of 8
// the first growth gives 8. The result exceeds the old capacity only while that is below the
// ceiling.
size_t Doubled(size_t capacity, size_t ceiling) {
  return std::min(std::max(kFirstGrowth, capacity * 2), ceiling);
}

// The cheapest rule that moves the bullet exactly as its full rule would.
Motion MotionOf(const BulletSpawn& s, bool paused, float minSpeed, float maxSpeed) {
  // The order decides for a bullet with several traits: one that homes and weaves is kept as
  // homing, and its wave values are not stored.
  if (s.homingDegreesPerSecond > 0.0f) return Motion::kHoming;
  if (s.waveAmplitudeDegrees != 0.0f) return Motion::kWeaving;
  // Steady means that nothing accelerates the bullet and its limits leave its speed as it is.
  // Speed 5 with a maximum of 4 is not steady, so that bullet goes to the general table.
  const bool steadySpeed =
      s.acceleration == 0.0f && std::max(std::min(s.speed, maxSpeed), minSpeed) == s.speed;
  if (paused || !steadySpeed) return Motion::kGeneral;
  return s.turnDegreesPerSecond != 0.0f ? Motion::kTurning : Motion::kStraight;
}

}  // namespace

// The array must list the tables in the numeric order of Motion, because both operator[] and the
// table number kept in a slot index it directly.
struct BulletPool::Tables {
  Table table[kMotionCount] = {Table(Motion::kHoming), Table(Motion::kWeaving),
                               Table(Motion::kGeneral), Table(Motion::kTurning),
                               Table(Motion::kStraight)};

  Table& operator[](Motion m) { return table[static_cast<int>(m)]; }
  Table* begin() { return table; }
  Table* end() { return table + kMotionCount; }
  const Table* begin() const { return table; }
  const Table* end() const { return table + kMotionCount; }
};

BulletPool::BulletPool() : BulletPool(Options{}) {}

BulletPool::BulletPool(const Options& options)
    : tables_(std::make_unique<Tables>()),
      maxBullets_(options.maxBullets),
      code_(bullets::ChooseVectorCode(options.baselineVectorCode)) {}
// Defined here, where Tables is a complete type; the unique_ptr in the header could not delete it
// otherwise.
BulletPool::~BulletPool() = default;

// Each table gets the full number, since the bullets may all turn out to be of one kind. The
// scratch list comes last because its size follows from the tables' capacities.
void BulletPool::Reserve(size_t bullets) {
  bullets = std::min(bullets, maxBullets_);
  if (bullets > slots_.size()) GrowSlots(bullets);
  for (Table& t : *tables_) t.Grow(bullets);
  ReserveScratch();
}

void BulletPool::GrowSlots(size_t capacity) {
  const size_t old = slots_.size();
  if (capacity <= old) return;
  slots_.resize(capacity);
  freeSlots_.reserve(capacity);
  slotChanges_.reserve(2 * capacity);  // a release and a move for every bullet in a frame
  moves_.reserve(capacity);
  // Pushed from the top, so the lowest new slot is handed out first.
  for (size_t s = capacity; s > old; --s) freeSlots_.push_back(static_cast<uint32_t>(s - 1));
}

// Sized for the largest table alone, as the list holds the result of one table at a time.
void BulletPool::ReserveScratch() {
  size_t rows = 0;
  for (const Table& t : *tables_) rows = std::max(rows, t.capacity());
  const size_t entries = rows / bullets::kRowsPerEntry;
  if (entries_.size() < entries) entries_.resize(entries);
}

uint64_t BulletPool::Spawn(const BulletSpawn& s) {
  // This test also guarantees the growth below: with no free slot, the slots number exactly
  // count_, which is under the ceiling, so GrowSlots adds at least one.
  if (count_ >= maxBullets_) return 0;
  if (freeSlots_.empty()) GrowSlots(Doubled(slots_.size(), maxBullets_));
  ++spawned_;

  // A pause needs a window of some length: pausing at 1 and resuming at 1 counts as no pause.
  const bool paused = s.usePauseAndResume && s.pauseTime >= 0.0f && s.pauseTime < s.resumeTime;
  const float maxSpeed = s.useMaxSpeed ? s.maxSpeed : kInfinity;
  const float minSpeed = s.useMinSpeed ? s.minSpeed : -kInfinity;
  const Motion motion = MotionOf(s, paused, minSpeed, maxSpeed);
  Table& t = (*tables_)[motion];
  if (t.count == t.capacity()) {
    t.Grow(Doubled(t.capacity(), maxBullets_));
    ReserveScratch();
  }
  const size_t row = t.count++;
  ++count_;
  const uint32_t slot = freeSlots_.back();
  freeSlots_.pop_back();
  slots_[slot].row = static_cast<uint32_t>(row);
  slots_[slot].table = static_cast<uint32_t>(motion);

  // Must come before the first use of moment, which counts from this epoch. With the clock at 100
  // and an epoch of 64, a lifetime of 2 s is stored as 37.9999.
  if (row == 0) t.epoch = clock_;  // nothing in the table counts from the old one
  auto moment = [&](float after) {
    return static_cast<float>(clock_ - t.epoch + static_cast<double>(after) - kTimeTolerance);
  };
  const Vec2 dir = DirectionFromDegrees(s.directionDegrees);
  t.F(bullets::kX)[row] = s.position.x;
  t.F(bullets::kY)[row] = s.position.y;
  t.F(bullets::kSpeed)[row] = s.speed;
  // A lifetime of zero or less means the bullet never ends by age.
  t.F(bullets::kLifeEnd)[row] = s.lifetimeSeconds > 0.0f ? moment(s.lifetimeSeconds) : kInfinity;
  t.F(bullets::kRadius)[row] = s.radius;
  t.F(bullets::kDrawRadius)[row] = s.drawRadius;
  // With 4 cells, cell 7 becomes 3 and cell -1 becomes 0; the inner max keeps the range valid when
  // atlasCells is 0.
  t.I(bullets::kCell)[row] = std::clamp(s.atlasCell, 0, std::max(0, atlasCells - 1));
  t.U(bullets::kSlot)[row] = slot;
  t.U(bullets::kGeneration)[row] = slots_[slot].generation;
  if (t.Has(bullets::kTurnRate)) t.F(bullets::kTurnRate)[row] = s.turnDegreesPerSecond;
  if (t.Has(bullets::kVelX)) {
    t.F(bullets::kVelX)[row] = dir.x * s.speed;
    t.F(bullets::kVelY)[row] = dir.y * s.speed;
  } else {
    t.F(bullets::kDirX)[row] = dir.x;
    t.F(bullets::kDirY)[row] = dir.y;
    t.F(bullets::kAccel)[row] = s.acceleration;
    t.F(bullets::kMaxSpeed)[row] = maxSpeed;
    t.F(bullets::kMinSpeed)[row] = minSpeed;
    t.F(bullets::kPauseStart)[row] = paused ? moment(s.pauseTime) : kInfinity;
    t.F(bullets::kPauseEnd)[row] = paused ? moment(s.resumeTime) : kInfinity;
  }
  if (motion == Motion::kHoming) {
    t.F(bullets::kHomingRate)[row] = s.homingDegreesPerSecond;
    t.I(bullets::kTarget)[row] = s.homingTarget;
  }
  if (motion == Motion::kWeaving) {
    t.F(bullets::kWaveAmplitude)[row] = s.waveAmplitudeDegrees * kDegToRad;
    t.F(bullets::kWaveFrequency)[row] = s.waveFrequency;
    // Sine 0 and cosine 1 are those of angle zero, where the wave starts.
    t.F(bullets::kWaveSin)[row] = 0.0f;
    t.F(bullets::kWaveCos)[row] = 1.0f;
  }
  // Before the first Update rotationDelta_ is -1, so the nominal frame time stands in; Update
  // refreshes the rows if its own frame time differs.
  const float dt = rotationDelta_ > 0.0f ? rotationDelta_ : static_cast<float>(kFrameSeconds);
  bullets::SetRotations(t, row, dt);
  return MakeId(slot, slots_[slot].generation);
}

// Raising the generation here is what makes ids already handed out for this slot stop matching.
void BulletPool::FreeSlot(uint32_t slot) {
  Slot& gone = slots_[slot];
  gone.row = kNoRow;
  // Generation 0 is never handed out, so an id is never 0.
  if (++gone.generation == 0) gone.generation = 1;
  freeSlots_.push_back(slot);
}

void BulletPool::ReleaseFound(Table& t, size_t found) {
  // From the last row back: the row that fills a hole is then always one that stays.
  const size_t live = t.count;
  // Read twice: before the moves it names the bullets that leave, after them the bullets that
  // filled the holes.
  const uint32_t* slots = t.U(bullets::kSlot);
  moves_.clear();
  for (size_t j = found; j-- > 0;) {
    const uint32_t entry = entries_[j];
    const size_t first = bullets::FirstRow(entry);
    for (size_t lane = bullets::kEntryRows; lane-- > 0;) {
      const size_t row = first + lane;
      // An entry covers a fixed group of rows, so its bits may reach past the table's end. The
      // bound is the count from before this pass, as t.count shrinks inside the loop.
      if (((entry >> lane) & 1u) == 0 || row >= live) continue;
      slotChanges_.push_back({slots[row], kNoRow});
      const size_t last = --t.count;
      --count_;
      if (row != last) moves_.push_back({static_cast<uint32_t>(last), static_cast<uint32_t>(row)});
    }
  }
  // The moves must run in the order queued. Of 10 rows with 3 and 8 done, row 9 goes to 8, then 8
  // to 3; the queue below then names row 8 and after it row 3 for the same bullet, and the later
  // one stands.
  t.MoveRows(moves_.data(), moves_.size());
  for (const Table::Move& m : moves_) slotChanges_.push_back({slots[m.to], m.to});
}

void BulletPool::ApplySlotChanges() {
  // In order: a bullet moved and then released ends released.
  for (const SlotChange& change : slotChanges_) {
    if (change.row == kNoRow) {
      FreeSlot(change.slot);
    } else {
      slots_[change.slot].row = change.row;
    }
  }
  slotChanges_.clear();
}

void BulletPool::ReleaseAll() {
  for (Table& t : *tables_) {
    const uint32_t* slots = t.U(bullets::kSlot);
    for (size_t row = 0; row < t.count; ++row) FreeSlot(slots[row]);
    t.count = 0;
  }
  count_ = 0;
  // The tables' epochs can stay behind, because the first spawn into an empty table sets its epoch
  // anew.
  clock_ = 0.0;
}

void BulletPool::RebaseOneTable() {
  for (Table& t : *tables_) {
    // At clock 70 with epoch 0, a moment of 72 becomes 8 and the epoch 64, which is the same
    // instant. Empty tables are passed over, since Spawn resets their epoch.
    if (t.count > 0 && clock_ - t.epoch >= kRebaseSeconds) {
      bullets::ShiftTimes(t, static_cast<float>(kRebaseSeconds));
      t.epoch += kRebaseSeconds;
      return;
    }
  }
}

// Tags are only ever appended, so an index held by a bullet stays good. Both vectors grow together
// because one index serves them both.
int32_t BulletPool::TargetIndex(std::string_view tagName) {
  for (size_t i = 0; i < targetTags_.size(); ++i) {
    if (targetTags_[i] == tagName) return static_cast<int32_t>(i);
  }
  targetTags_.emplace_back(tagName);
  targets_.emplace_back();
  return static_cast<int32_t>(targetTags_.size() - 1);
}

void BulletPool::Update(float dt, const Camera& camera) {
  if (count_ == 0) {
    clock_ = 0.0;  // nothing holds a moment of the old clock
    return;
  }
  // Has to precede the steps, which would otherwise turn bullets by the angle of the former frame
  // time.
  if (dt != rotationDelta_) {
    rotationDelta_ = dt;
    for (Table& t : *tables_) bullets::RefreshRotations(t, dt);
  }
  clock_ += dt;
  RebaseOneTable();

  // The finder is asked once per tag, not per bullet, and not at all while nothing homes. Without
  // a finder each target is marked as not found.
  if ((*tables_)[Motion::kHoming].count > 0) {
    for (size_t i = 0; i < targets_.size(); ++i) {
      Vec2 where;
      targets_[i].found = targetFinder_ && targetFinder_(targetTags_[i], where);
      targets_[i].x = where.x;
      targets_[i].y = where.y;
    }
  }
  const Vec3 centre = camera.GetNode().WorldPosition();
  const Vec2 half = camera.HalfExtents();
  bullets::Frame frame{dt,
                       0.0f,  // each table's own, below
                       centre.x,
                       centre.y,
                       half.x + fieldMargin,
                       half.y + fieldMargin,
                       targets_.data(),
                       targets_.size()};
  for (Table& t : *tables_) {
    if (t.count == 0) continue;
    frame.now = static_cast<float>(clock_ - t.epoch);
    // The found rows are consumed at once, as the next table's step writes over entries_.
    ReleaseFound(t, code_.step(t, frame, entries_.data()));
  }
  ApplySlotChanges();
}

void BulletPool::Draw(const Camera& camera, DrawList& out) const {
  if (count_ == 0) return;
  // Four cells are 0.25 wide each, so cell 2 spans 0.5 to 0.75 of the texture. The max avoids a
  // division by zero.
  const float cellWidth = 1.0f / static_cast<float>(std::max(1, atlasCells));
  const Vec3 centre = camera.GetNode().WorldPosition();
  const Vec2 canvas = camera.CanvasSize();
  // Room for as many bullets as the pool holds: the batch then grows only with the pool.
  out.ReserveQuads(atlasTexture, slots_.size());
  for (const Table& t : *tables_) {
    for (size_t i = 0; i < t.count; ++i) {
      const float sx = (t.F(bullets::kX)[i] - centre.x) * kPixelsPerUnit + canvas.x * 0.5f;
      // Negated because world y grows upwards and canvas y downwards; a bullet at the camera's
      // centre lands mid-canvas.
      const float sy = -(t.F(bullets::kY)[i] - centre.y) * kPixelsPerUnit + canvas.y * 0.5f;
      const float h = t.F(bullets::kDrawRadius)[i] * kPixelsPerUnit;
      const float u = static_cast<float>(t.I(bullets::kCell)[i]) * cellWidth;
      out.AddQuad(atlasTexture,
                  {Vec2{sx - h, sy - h}, {sx + h, sy - h}, {sx + h, sy + h}, {sx - h, sy + h}},
                  {u, 0.0f}, {u + cellWidth, 1.0f}, Color::White());
    }
  }
}

// The callback must not start another query on this pool: it would overwrite entries_ while this
// loop still reads it.
void BulletPool::QueryCircle(Vec2 centre, float radius,
                             const std::function<void(uint64_t id)>& hit) const {
  for (const Table& t : *tables_) {
    const uint32_t* slots = t.U(bullets::kSlot);
    const uint32_t* generations = t.U(bullets::kGeneration);
    const size_t found = code_.touching(t, centre.x, centre.y, radius, entries_.data());
    for (size_t j = 0; j < found; ++j) {
      const uint32_t entry = entries_[j];
      const size_t first = bullets::FirstRow(entry);
      // Rows past the live count may hold old positions; only live rows count.
      for (size_t row = first; row < std::min(first + bullets::kEntryRows, t.count); ++row) {
        // Bit n stands for row first + n: with first at 8, bit 2 means row 10.
        if ((entry >> (row - first)) & 1u) hit(MakeId(slots[row], generations[row]));
      }
    }
  }
}

// Id 0 finds nothing, since no slot has generation 0. The pointer lasts only until slots_ grows.
const BulletPool::Slot* BulletPool::Find(uint64_t id) const {
  const auto slot = static_cast<uint32_t>(id & 0xffffffffu);
  const auto generation = static_cast<uint32_t>(id >> 32);
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  return s.row != kNoRow && s.generation == generation ? &s : nullptr;
}

bool BulletPool::IsLive(uint64_t id) const { return Find(id) != nullptr; }

bool BulletPool::GetBullet(uint64_t id, Vec2& position, float& speed) const {
  const Slot* s = Find(id);
  if (s == nullptr) return false;
  const Table& t = tables_->table[s->table];
  position = {t.F(bullets::kX)[s->row], t.F(bullets::kY)[s->row]};
  speed = t.F(bullets::kSpeed)[s->row];
  return true;
}

std::string BulletPool::CheckConsistency() const {
  size_t rows = 0;
  for (const Table& t : *tables_) rows += t.count;
  size_t live = 0;
  for (const Slot& slot : slots_) live += slot.row != kNoRow;
  // The subtraction cannot wrap: it is reached only when count_ equals the number of live slots,
  // which is at most slots_.size().
  if (rows != count_ || live != count_ || freeSlots_.size() != slots_.size() - count_) {
    return "slot counts disagree with the row count";
  }
  for (uint32_t k = 0; k < kMotionCount; ++k) {
    const Table& t = tables_->table[k];
    for (size_t row = 0; row < t.count; ++row) {
      const std::string where = "table " + std::to_string(k) + " row " + std::to_string(row);
      // Written as a negation so that a NaN rate is reported too.
      if (t.motion() == Motion::kHoming && !(t.F(bullets::kHomingRate)[row] > 0.0f)) {
        return where + " does not home";
      }
      if (t.motion() == Motion::kWeaving && t.F(bullets::kWaveAmplitude)[row] == 0.0f) {
        return where + " does not weave";
      }
      const uint32_t slot = t.U(bullets::kSlot)[row];
      // The range test must stay first, as the others index slots_ with this value.
      if (slot >= slots_.size() || slots_[slot].row != row || slots_[slot].table != k ||
          slots_[slot].generation != t.U(bullets::kGeneration)[row]) {
        return where + " and its slot do not name each other";
      }
    }
  }
  return {};
}

int BulletPool::GroupOf(uint64_t id) const {
  const Slot* s = Find(id);
  return s == nullptr ? -1 : static_cast<int>(s->table);
}

// Storage order is not firing order, because releases move rows from the end into holes.
void BulletPool::ForEachBullet(
    const std::function<void(uint64_t id, Vec2 position, float speed)>& fn) const {
  for (const Table& t : *tables_) {
    for (size_t i = 0; i < t.count; ++i) {
      fn(MakeId(t.U(bullets::kSlot)[i], t.U(bullets::kGeneration)[i]),
         {t.F(bullets::kX)[i], t.F(bullets::kY)[i]}, t.F(bullets::kSpeed)[i]);
    }
  }
}

// One Flight is reused for all calls, so fn must copy what it wants to keep.
void BulletPool::ForEachFlight(const std::function<void(const Flight&)>& fn) const {
  Flight f;
  for (const Table& t : *tables_) {
    // Rows that move by a velocity keep it; the others keep a heading and a speed, and
    // may be inside their pause window.
    const bool byVelocity = t.Has(bullets::kVelX);
    const bool pauses = t.Has(bullets::kPauseStart);
    const auto now = static_cast<float>(clock_ - t.epoch);
    for (size_t i = 0; i < t.count; ++i) {
      f.id = MakeId(t.U(bullets::kSlot)[i], t.U(bullets::kGeneration)[i]);
      f.position = {t.F(bullets::kX)[i], t.F(bullets::kY)[i]};
      f.radius = t.F(bullets::kRadius)[i];
      if (byVelocity) {
        // The window includes its start and excludes its end. Bullets without a pause have
        // infinity for both and never match.
        f.velocity = {t.F(bullets::kVelX)[i], t.F(bullets::kVelY)[i]};
      } else if (pauses && now >= t.F(bullets::kPauseStart)[i] &&
                 now < t.F(bullets::kPauseEnd)[i]) {
        f.velocity = {};
      } else {
        const float speed = t.F(bullets::kSpeed)[i];
        f.velocity = {t.F(bullets::kDirX)[i] * speed, t.F(bullets::kDirY)[i] * speed};
      }
      fn(f);
    }
  }
}

}  // namespace quenby::engine
