/*
 * Keeps a list of the plants made through the factory, each entry pairing a node handle with a
 * facade pointer. A plant can vanish from the scene while its entry stays, so every walk here asks
 * the scene about the handle before it touches the pointer.
 */
#include "enemies/EnemySpawnManager.h"

#include "engine/Engine.h"

namespace quenby {

EnemySpawnManager::EnemySpawnManager(engine::Engine& engine, EnemyFacade::Factory factory)
    : engine_(engine), _factory(std::move(factory)) {}

void EnemySpawnManager::Initialize() { _enemyFacades = {}; }

EnemyFacade* EnemySpawnManager::Spawn(EnemyType enemyType, EnemyDirection enemyDirection) {
  _enemyType = enemyType;
  _enemyDirection = enemyDirection;
  return Spawn();
}

EnemyFacade* EnemySpawnManager::Spawn() {
  EnemyFacade* facade = _factory.Make(_enemyType, _enemyDirection);
  if (facade == nullptr) return nullptr;
  _enemyFacades.push_back({facade->GetNode().Handle(), facade});
  return facade;
}

void EnemySpawnManager::DeSpawn() {
  for (const EnemyRef& ref : _enemyFacades) {
    if (engine_.scene.Exists(ref.node)) engine_.scene.Destroy(ref.node);
  }
  // Entries whose plant was already gone are dropped here too, so no stale pointer outlives the
  // round.
  _enemyFacades = {};
}

void EnemySpawnManager::StopShots() {
  // Copy: a shot routine's stop must not be able to disturb the walk.
  const std::vector<EnemyRef> enemies = _enemyFacades;
  for (const EnemyRef& ref : enemies) {
    if (engine_.scene.Exists(ref.node)) ref.facade->StopShot();
  }
}

void EnemySpawnManager::StartShots() {
  // Walks a copy as StopShots does, so a list changed by a starting routine cannot invalidate the
  // loop.
  const std::vector<EnemyRef> enemies = _enemyFacades;
  for (const EnemyRef& ref : enemies) {
    if (engine_.scene.Exists(ref.node)) ref.facade->StartShot();
  }
}

std::vector<EnemyFacade*> EnemySpawnManager::LiveFacades() const {
  std::vector<EnemyFacade*> live;
  for (const EnemyRef& ref : _enemyFacades) {
    if (engine_.scene.Exists(ref.node)) live.push_back(ref.facade);
  }
  return live;
}

}  // namespace quenby
