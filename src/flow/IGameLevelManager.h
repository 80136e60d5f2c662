// Marker for the level service (GameLevelManager); it carries no operations.
#pragma once

namespace quenby {

class IGameLevelManager {
 public:
  virtual ~IGameLevelManager() = default;
};

}  // namespace quenby
