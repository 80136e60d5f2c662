// Creates, tracks, starts, stops and removes the plants of the running level. The list
// only refers to the plants (the scene owns them); entries whose object was destroyed
// are detected through their node handle and skipped.
#pragma once

#include <vector>

#include "contracts/ISpawnManager.h"
#include "enemies/EnemyAnchor.h"
#include "enemies/EnemyDirection.h"
#include "enemies/EnemyFacade.h"
#include "enemies/EnemyPrefab.h"
#include "enemies/EnemyType.h"
#include "enemies/ShotSpawnManager.h"
#include "engine/scene/Node.h"

namespace quenby::engine {
class Engine;
}

namespace quenby {

class EnemySpawnManager : public ISpawnManager<EnemyFacade> {
 public:
  // One enemy template entry; each (Type, Direction) a level uses occurs exactly once.
  struct EnemyPrefabMapping {
    EnemyType Type = EnemyType::Cedar;
    EnemyDirection Direction = EnemyDirection::Center;
    EnemyPrefab Prefab;
    std::string bulletPrefab;  // authored reference that no operation reads
  };

  // The enemy and shot templates, the anchor slots and the appear-shake values.
  struct EnemySettings {
    std::vector<EnemyPrefabMapping> enemyPrefabs;
    std::vector<ShotSpawnManager::ShotPrefabMapping> bulletPrefabs;
    std::vector<EnemyAnchor> enemyPositions;  // entry i is the slot of EnemyPosition i
    float appearShakeDuration = 0.0f;         // seconds
    float appearShakeStrength = 0.0f;         // world units
    int32_t appearShakeVibrato = 0;           // direction changes per second
    float appearShakeRandom = 0.0f;           // degrees
  };

  // A listed enemy: its node (to see whether it still exists) and its facade.
  struct EnemyRef {
    engine::NodeHandle node;
    EnemyFacade* facade = nullptr;  // valid only while `node` exists
  };

  EnemySpawnManager(engine::Engine& engine, EnemyFacade::Factory factory);

  // Start-up hook: a new empty list.
  void Initialize();
  // Stores the pair, then Spawn().
  EnemyFacade* Spawn(EnemyType enemyType, EnemyDirection enemyDirection);
  // A new enemy of the stored pair appended to the list, neither placed, tuned nor
  // animated; nullptr (and nothing appended) when the factory failed.
  EnemyFacade* Spawn() override;
  // Destroys every listed enemy that still exists, in list order, then empties the list.
  void DeSpawn();
  // StopShot() on every listed enemy that still exists, in list order.
  void StopShots();
  // StartShot() on every listed enemy that still exists, in list order.
  void StartShots();

  // The current list, in creation order; entries may refer to destroyed objects.
  const std::vector<EnemyRef>& Facades() const { return _enemyFacades; }
  // The listed enemies that still exist, in list order.
  std::vector<EnemyFacade*> LiveFacades() const;

 private:
  engine::Engine& engine_;
  EnemyFacade::Factory _factory;
  EnemyType _enemyType = EnemyType::Cedar;
  EnemyDirection _enemyDirection = EnemyDirection::Center;
  std::vector<EnemyRef> _enemyFacades;
};

}  // namespace quenby
