// What a collider touched when a trigger contact began.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace quenby::engine {

class IBulkColliderSource;

struct TriggerContact {
  NodeHandle other;                // the other collider's node; null for a bulk circle
  std::string tag;                 // the other node's tag, or the bulk source's Tag()
  std::optional<uint64_t> bulkId;  // the bulk circle's id (a bullet), if it was one
  const IBulkColliderSource* bulkSource = nullptr;  // the source of that circle

  bool CompareTag(std::string_view t) const { return tag == t; }
};

}  // namespace quenby::engine
