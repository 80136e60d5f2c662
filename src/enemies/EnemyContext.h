// The child container of one plant: a component on the plant's node holding what the
// plant needs from the scene and which of its own components were bound. It dies with
// the plant.
#pragma once

#include "enemies/EnemySpawnManager.h"
#include "engine/scene/Node.h"

namespace quenby::engine {
class Engine;
class Animator;
class ShotController;
}  // namespace quenby::engine

namespace quenby {

class ShotFacade;

class EnemyContext : public engine::Component {
 public:
  EnemyContext(engine::Engine& engine, const EnemySpawnManager::EnemyPrefabMapping& mapping)
      : engine(engine), mapping(mapping) {}

  engine::Engine& engine;
  const EnemySpawnManager::EnemyPrefabMapping& mapping;  // the template it was made from
  EnemyFacade* facade = nullptr;                         // bound from the plant's own node
  engine::ShotController* shotController = nullptr;
  engine::Animator* animator = nullptr;
  ShotFacade* shotFacade = nullptr;  // bound by EnemyInstaller when the template uses it
};

}  // namespace quenby
