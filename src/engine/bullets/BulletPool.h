// Every pollen bullet in flight, stored as columns (structure of arrays) in one memory
// block so that a frame of 100,000 bullets is a few tight, vectorisable loops.
//
// Ids: a bullet's id is its slot and the slot's generation, so an id stays unique while its
// bullet lives and never names a later bullet in the same slot.
//
// Capacity: grows by doubling when a spawn finds the pool full (Reserve warms it up front,
// after which firing allocates nothing). It never grows beyond kMaxBullets; a spawn into a
// full pool at that size is dropped and reported by Spawn returning 0.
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
#include "engine/physics/BulkColliderSource.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"

namespace quenby::engine {

class BulletPool : public IBulkColliderSource {
 public:
  // Finds the world position of the first active node carrying a tag; false if none.
  using TargetFinder = std::function<bool(std::string_view tag, Vec2& world)>;

  static constexpr size_t kMaxBullets = size_t{1} << 20;  // hard ceiling of the pool

  BulletPool();
  ~BulletPool() override;
  BulletPool(const BulletPool&) = delete;
  BulletPool& operator=(const BulletPool&) = delete;

  // Makes room for this many bullets in flight without further allocation (e.g. 2048).
  void Reserve(size_t bullets);
  size_t Capacity() const { return capacity_; }

  // Emits one bullet; returns its id, or 0 when the pool is at kMaxBullets.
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

  // IBulkColliderSource: the tag "Pollen", and the bullets whose contact circle overlaps.
  // `hit` must not spawn or release bullets (collect the ids, act after the query).
  std::string_view Tag() const override { return tag; }
  void QueryCircle(Vec2 centre, float radius,
                   const std::function<void(uint64_t id)>& hit) const override;

  // Homing targets: a small index per tag, resolved once per frame through the finder.
  int32_t TargetIndex(std::string_view tag);
  void SetTargetFinder(TargetFinder finder) { targetFinder_ = std::move(finder); }
  bool HasTargetFinder() const { return static_cast<bool>(targetFinder_); }

  // True while the bullet of this id is in flight.
  bool IsLive(uint64_t id) const;
  // Position and speed of a live bullet (world units, units per second); false if gone.
  bool GetBullet(uint64_t id, Vec2& position, float& speed) const;
  // What is wrong with the pool's bookkeeping (rows out of their group, slots and rows not
  // naming each other), or "" when all is well. For tests; it walks every row.
  std::string CheckConsistency() const;
  // The group a live bullet's row is in: 0 homing, 1 weaving, 2 ordinary; -1 if gone.
  int GroupOf(uint64_t id) const;
  // Calls fn(id, position, speed) for every bullet in flight, in storage order.
  void ForEachBullet(const std::function<void(uint64_t id, Vec2 position, float speed)>& fn) const;

  std::string tag = "Pollen";
  std::string atlasTexture = "art/pollen_atlas.png";
  int atlasCells = 4;        // cells side by side in the atlas
  float fieldMargin = 1.0f;  // world units beyond the visible field before release
  int sortingOrder = 50;

  // Column storage, defined with the implementation.
  struct Columns;

 private:
  void Grow(size_t capacity);
  void RemoveAt(size_t dense);
  // Copies a row; special rows carry the homing and weaving columns too.
  void MoveRow(size_t from, size_t to, bool special);
  void RefreshTurnRotations(float deltaSeconds);
  void StepSpecial(float deltaSeconds);

  std::unique_ptr<Columns> columns_;
  size_t capacity_ = 0;
  size_t count_ = 0;
  size_t homingEnd_ = 0;         // homing bullets are rows [0, homingEnd_)
  size_t specialCount_ = 0;      // weaving ones follow up to here; the ordinary ones after
  float rotationDelta_ = -1.0f;  // frame time the stored turn rotations were made for

  // Slot bookkeeping: an id names a slot; the slot names the row the bullet lives in.
  // Row and generation side by side: a removal touches one cache line per slot, not two.
  struct Slot {
    uint32_t row;
    uint32_t generation;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;

  struct Target {
    std::string tag;
    Vec2 position;
    bool found = false;
  };
  std::vector<Target> targets_;
  TargetFinder targetFinder_;
};

}  // namespace quenby::engine
