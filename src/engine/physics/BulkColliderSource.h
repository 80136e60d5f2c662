// Many small trigger circles that are not scene nodes (the bullets), offered to the
// trigger world so that a node's collider gets contact-begin events against them.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Math.h"

namespace quenby::engine {

class IBulkColliderSource {
 public:
  virtual ~IBulkColliderSource() = default;
  // The tag every circle of this source carries (the bullets' is "Pollen").
  virtual std::string_view Tag() const = 0;
  // Calls hit(id) for every live circle overlapping the circle (centre, radius), in world
  // units. An id is unique among live circles and not reused while its circle lives.
  virtual void QueryCircle(Vec2 centre, float radius,
                           const std::function<void(uint64_t id)>& hit) const = 0;
};

}  // namespace quenby::engine
