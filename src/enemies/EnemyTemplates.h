// Instantiates plants and shot patterns from their templates. A request takes the single
// template entry matching its key; none or several is an authoring error: it is logged
// naming the key and nothing is created. The composition root's GameInstaller::CreateEnemy
// and CreateShot call these.
#pragma once

#include "enemies/EnemyDirection.h"
#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemyType.h"
#include "enemies/ShotSpawnManager.h"
#include "enemies/ShotType.h"

namespace quenby::engine {
class Engine;
class Log;
}  // namespace quenby::engine

namespace quenby {

class EnemyFacade;
class ShotFacade;

// The one entry of enemyPrefabs for (type, direction), or nullptr with an error logged.
const EnemySpawnManager::EnemyPrefabMapping* FindEnemyTemplate(
    const EnemySpawnManager::EnemySettings& settings, EnemyType type, EnemyDirection direction,
    engine::Log& log);
// The one entry of bulletPrefabs for `type`, or nullptr with an error logged.
const ShotSpawnManager::ShotPrefabMapping* FindShotTemplate(
    const EnemySpawnManager::EnemySettings& settings, ShotType type, engine::Log& log);

// A new plant under the root grouping node named after its kind ("Cedar", created when
// missing, reused after): its context, art, animator, shot controller and facade. The
// plant waits where the template puts it (the grouping node's origin) and does not
// shoot until StartShot. nullptr when no single template matches.
EnemyFacade* InstantiateEnemy(engine::Engine& engine,
                              const EnemySpawnManager::EnemySettings& settings, EnemyType type,
                              EnemyDirection direction);
// A new root shot-pattern node with its context, pattern and facade, unattached and
// untuned. nullptr when no single template matches.
ShotFacade* InstantiateShot(engine::Engine& engine,
                            const EnemySpawnManager::EnemySettings& settings, ShotType type);

}  // namespace quenby
