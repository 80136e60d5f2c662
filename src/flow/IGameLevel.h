// Marker for the holder of the level records; it carries no operations.
#pragma once

namespace quenby {

class IGameLevel {
 public:
  virtual ~IGameLevel() = default;
};

}  // namespace quenby
