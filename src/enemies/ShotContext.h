// The child container of one shot pattern: a component on the pattern's node holding
// the engine, the template it was made from and its two bound components. It dies with
// the pattern (which goes with the enemy it is attached to).
#pragma once

#include "enemies/ShotSpawnManager.h"
#include "engine/scene/Node.h"

namespace quenby::engine {
class Engine;
class ShotPattern;
}  // namespace quenby::engine

namespace quenby {

class ShotContext : public engine::Component {
 public:
  ShotContext(engine::Engine& engine, const ShotSpawnManager::ShotPrefabMapping& mapping)
      : engine(engine), mapping(mapping) {}

  engine::Engine& engine;
  const ShotSpawnManager::ShotPrefabMapping& mapping;
  ShotFacade* facade = nullptr;
  engine::ShotPattern* pattern = nullptr;
};

}  // namespace quenby
