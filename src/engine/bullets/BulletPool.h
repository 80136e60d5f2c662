// Every pollen bullet in flight, stored as columns (structure of arrays), one table per
// kind of motion (homing, weaving, general, turning, straight) so that a frame of 100,000
// bullets is a few tight vector loops that read only the columns their kind needs.
//
// Ids: a bullet's id is its slot and the slot's generation, so an id stays unique while its
// bullet lives and never names a later bullet in the same slot.
//
// Capacity: each table grows by doubling when a spawn finds it full (Reserve warms them all
// up front, after which firing allocates nothing). The pool never holds more than its
// ceiling (kMaxBullets unless built with another); a spawn beyond that is dropped and
// reported by Spawn returning 0, and the pattern that fired it warns.
//
// Time: pause, resume and end of life are kept as moments of the pool's own clock, which
// runs while bullets are in flight, so a frame reads them but never writes an age.
//
// ReleaseAll ends every flight at once and forgets every bullet; the memory block is kept
// (a later spawn overwrites every column of its row), no bullet state is reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bullets/BulletSpawn.h"
#include "engine/bullets/BulletSteps.h"
#include "engine/bullets/BulletTable.h"
#include "engine/physics/BulkColliderSource.h"
#include "engine/render/DrawList.h"
#include "engine/render/GameFiles.h"
#include "engine/scene/Camera.h"

namespace quenby::engine {

class BulletPool : public IBulkColliderSource {
 public:
  // Finds the world position of the first active node carrying a tag; false if none.
  using TargetFinder = std::function<bool(std::string_view tag, Vec2& world)>;

  static constexpr size_t kMaxBullets = size_t{1} << 20;  // the game's ceiling

  // Chosen once, when the pool is built.
  struct Options {
    size_t maxBullets = kMaxBullets;  // bullets in flight at most, e.g. 8 to test a full pool
    // The x86-64 baseline loops even where the processor has AVX2 (measuring, testing).
    bool baselineVectorCode = false;
  };

  BulletPool();
  explicit BulletPool(const Options& options);
  ~BulletPool() override;
  BulletPool(const BulletPool&) = delete;
  BulletPool& operator=(const BulletPool&) = delete;

  // Makes room for this many bullets in flight, of any kinds, without further allocation
  // (e.g. 2048).
  void Reserve(size_t bullets);
  // Bullets the id bookkeeping holds before it grows.
  size_t Capacity() const { return slots_.size(); }

  // Emits one bullet; returns its id, or 0 when the pool is at its ceiling.
  uint64_t Spawn(const BulletSpawn& spawn);

  // One frame: steps every bullet, then releases those whose lifetime is reached and those
  // outside the visible field plus fieldMargin. deltaSeconds is 1/60 s of game time.
  void Update(float deltaSeconds, const Camera& camera);
  // All bullets in one batch from the atlas texture, cell and size chosen per bullet.
  void Draw(const Camera& camera, DrawList& out) const;
  // Above the plants, below the UI.
  int SortingOrder() const { return sortingOrder; }

  // Ends the flight of every bullet at once (the title screen does this).
  void ReleaseAll();
  size_t LiveCount() const { return count_; }
  // Bullets emitted since the pool was made (a burst of 30 adds 30): how a frame can tell
  // that something fired without a callback per bullet.
  uint64_t SpawnedCount() const { return spawned_; }

  // IBulkColliderSource: the tag "Pollen", and the bullets whose contact circle overlaps.
  // `hit` must not spawn or release bullets (collect the ids, act after the query).
  std::string_view Tag() const override { return tag; }
  void QueryCircle(Vec2 centre, float radius,
                   const std::function<void(uint64_t id)>& hit) const override;

  // Homing targets: a small index per tag, resolved once per frame through the finder.
  int32_t TargetIndex(std::string_view tag);
  void SetTargetFinder(TargetFinder finder) { targetFinder_ = std::move(finder); }
  bool HasTargetFinder() const { return static_cast<bool>(targetFinder_); }

  // Bullets in flight at most.
  size_t MaxBullets() const { return maxBullets_; }
  // Which compiled form of the per-frame loops runs: "avx2" where the processor has AVX2
  // and FMA and the options did not ask for the baseline, else "baseline".
  std::string_view VectorCodeName() const { return code_.name; }

  // True while the bullet of this id is in flight.
  bool IsLive(uint64_t id) const;
  // Position and speed of a live bullet (world units, units per second); false if gone.
  bool GetBullet(uint64_t id, Vec2& position, float& speed) const;
  // What is wrong with the pool's bookkeeping (rows out of their group, slots and rows not
  // naming each other), or "" when all is well. For tests; it walks every row.
  std::string CheckConsistency() const;
  // The table a live bullet is kept in: 0 homing, 1 weaving, 2 general (pausing,
  // accelerating or speed-limited), 3 turning, 4 straight; -1 if gone.
  int GroupOf(uint64_t id) const;
  // Calls fn(id, position, speed) for every bullet in flight, in storage order.
  void ForEachBullet(const std::function<void(uint64_t id, Vec2 position, float speed)>& fn) const;
  // A bullet in flight as a tool outside the pool sees it.
  struct Flight {
    uint64_t id = 0;
    Vec2 position;        // world units
    Vec2 velocity;        // world units per second; zero while the bullet is paused
    float radius = 0.0f;  // contact circle, world units
  };
  // Calls fn for every bullet in flight, in storage order.
  void ForEachFlight(const std::function<void(const Flight&)>& fn) const;

  std::string tag = "Pollen";
  std::string atlasTexture = kBulletAtlasFile;
  int atlasCells = kAtlasCells;  // cells side by side in the atlas
  float fieldMargin = 1.0f;      // world units beyond the visible field before release
  int sortingOrder = 50;

 private:
  struct Tables;
  struct Slot;

  void GrowSlots(size_t capacity);
  void ReserveScratch();
  void FreeSlot(uint32_t slot);
  // Takes the rows a table's step found done out of the table (the last rows fill the
  // holes) and queues their slots' changes.
  void ReleaseFound(bullets::Table& table, size_t found);
  void ApplySlotChanges();
  void RebaseOneTable();
  // The slot of a live bullet, or null.
  const Slot* Find(uint64_t id) const;

  std::unique_ptr<Tables> tables_;
  size_t maxBullets_;
  const bullets::VectorCode& code_;
  size_t count_ = 0;
  uint64_t spawned_ = 0;
  double clock_ = 0.0;           // seconds of flight since the pool was last empty
  float rotationDelta_ = -1.0f;  // frame time the stored rotations were made for

  // Slot bookkeeping: an id names a slot; the slot names the table and row the bullet
  // lives in. All three side by side: a removal touches one cache line per slot.
  static constexpr uint32_t kNoRow = 0xffffffffu;
  struct Slot {
    uint32_t row = kNoRow;  // kNoRow while the slot is free
    uint32_t generation = 1;
    uint32_t table = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  // Slot updates of a frame's releases: row kNoRow frees the slot.
  struct SlotChange {
    uint32_t slot;
    uint32_t row;
  };
  std::vector<SlotChange> slotChanges_;
  std::vector<bullets::Table::Move> moves_;  // a table's rows filling the holes of a frame
  // The rows to release or in contact that a table's loop found, as entries of
  // bullets::Step (room for every four rows); a contact query is const but uses it too.
  mutable std::vector<uint32_t> entries_;

  std::vector<std::string> targetTags_;
  std::vector<bullets::TargetPoint> targets_;  // where each tag's node was found this frame
  TargetFinder targetFinder_;
};

}  // namespace quenby::engine
