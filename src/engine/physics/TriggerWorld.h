// Trigger contacts and the circle cast. Nothing is simulated: each step finds which
// collider pairs overlap, compares with the previous step and reports the pairs that began
// to touch. Bullets are not nodes; they come in through IBulkColliderSource, which answers
// "which of your circles overlap this circle" quickly for thousands of them.
//
// A step: (1) collect the active, enabled colliders in tree order; (2) find the overlapping
// node pairs (one side a trigger), and for every collider with listeners the bulk circles
// overlapping it (a box asks with the circle around it); (3) forget the pairs seen last
// step, remember the new set; (4) deliver the begun pairs, node pairs first in tree order
// (both colliders get their event, the earlier one first), then bulk contacts by source and
// id. Delivery comes after detection, and a collider whose node was destroyed by an earlier
// listener is skipped, so listeners may destroy anything. A pair that separates and
// overlaps again begins again.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BulkColliderSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerContact.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {

class TriggerWorld {
 public:
  explicit TriggerWorld(Scene& scene);
  TriggerWorld(const TriggerWorld&) = delete;
  TriggerWorld& operator=(const TriggerWorld&) = delete;

  // One physics step (the engine runs 50 per second; deltaSeconds 0.02).
  void Step(float deltaSeconds);

  // Adds a source of bulk circles (not owned; it must outlive its registration).
  void AddBulkSource(IBulkColliderSource* source);
  void RemoveBulkSource(IBulkColliderSource* source);

  // The node whose collider meets a circle of `radius` (world units) moved from `origin`
  // along `direction` for up to `distance`. Direction (0, 0) or distance 0: a collider that
  // overlaps the circle at the origin. Among several, the first one met; for overlaps, the
  // one whose shape is nearest the origin; ties go to the later in tree order (drawn on
  // top). Node colliders of active nodes only; bulk circles are never hit.
  std::optional<NodeHandle> CircleCast(Vec2 origin, float radius, Vec2 direction,
                                       float distance = std::numeric_limits<float>::infinity());

  // Contact pairs found by the last step (node pairs and bulk contacts).
  size_t ContactCount() const { return contacts_.size(); }

 private:
  // One side of a pair: a node collider (node + its ordinal among the node's colliders),
  // or a bulk circle (source index + id).
  struct PairKey {
    uint32_t aIndex, aGeneration, aOrdinal;
    uint32_t bIndex, bGeneration, bOrdinal;  // bulk: bIndex = source index, b* unused
    uint64_t bulkId;
    bool bulk;
    auto Tie() const {
      return std::tie(bulk, aIndex, aGeneration, aOrdinal, bIndex, bGeneration, bOrdinal, bulkId);
    }
    friend bool operator<(const PairKey& x, const PairKey& y) { return x.Tie() < y.Tie(); }
    friend bool operator==(const PairKey& x, const PairKey& y) { return x.Tie() == y.Tie(); }
  };
  struct Entry {
    Collider* collider;
    NodeHandle node;
    uint32_t ordinal;
  };
  // A contact found this step, in detection order (which is the delivery order).
  struct Found {
    PairKey key;
    size_t a;
    size_t b;  // node pairs only
    uint64_t bulkId;
    const IBulkColliderSource* source;
  };
  struct Event {
    NodeHandle target;
    uint32_t ordinal;
    TriggerContact contact;
  };

  // The four steps, in order; each fills the lists the next one reads.
  void CollectColliders();  // entries_, shapes_
  void FindOverlaps();      // found_
  void UpdatePairs();       // events_, contacts_
  void Deliver();
  Collider* Resolve(NodeHandle node, uint32_t ordinal) const;

  Scene& scene_;
  std::vector<IBulkColliderSource*> bulkSources_;
  // Kept from step to step so that a warm step allocates nothing.
  std::vector<Entry> entries_;
  std::vector<Collider::WorldShape> shapes_;
  std::vector<Found> found_;
  std::vector<uint64_t> ids_;
  std::vector<PairKey> now_;
  std::vector<Event> events_;
  std::vector<PairKey> contacts_;  // sorted
};

}  // namespace quenby::engine
