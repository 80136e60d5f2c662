// Creates the shot patterns of a round, one per bullet entry of a level record, through
// its factory. It keeps no list: every pattern belongs to the enemy it is attached to.
#pragma once

#include "contracts/ISpawnManager.h"
#include "enemies/ShotFacade.h"
#include "enemies/ShotPrefab.h"
#include "enemies/ShotType.h"

namespace quenby {

class ShotSpawnManager : public ISpawnManager<ShotFacade> {
 public:
  // One shot-pattern template entry of the enemy settings.
  struct ShotPrefabMapping {
    ShotType Type = ShotType::_5WayShot;
    ShotPrefab Prefab;
  };

  explicit ShotSpawnManager(ShotFacade::Factory factory) : _factory(std::move(factory)) {}

  // Start-up hook; nothing to prepare.
  void Initialize() {}
  // Stores the type, then Spawn(): a new unattached, untuned pattern or nullptr.
  ShotFacade* Spawn(ShotType shotType) {
    _shotType = shotType;
    return Spawn();
  }
  // A new pattern of the stored type, or nullptr when the factory failed.
  ShotFacade* Spawn() override { return _factory.Make(_shotType); }

 private:
  ShotFacade::Factory _factory;
  ShotType _shotType = ShotType::_5WayShot;
};

}  // namespace quenby
