// The scene's way to the one nose and to the face: it creates the nose at start-up
// through the nose factory, and the face registers itself here when it starts.
#pragma once

#include "contracts/ISpawnManager.h"
#include "engine/core/Math.h"
#include "player/PlayerPrefab.h"

namespace quenby {

namespace engine {
class DataReader;
}
class PlayerFacade;
class PlayerFacadeFactory;
class PlayerFaceFacade;

class PlayerSpawnManager : public ISpawnManager<PlayerFacade> {
 public:
  struct Settings {
    PlayerPrefab playerPrefab;       // the nose template
    engine::Vec2 initialPosition{};  // where the nose sits, in the face's local units
  };

  explicit PlayerSpawnManager(PlayerFacadeFactory& factory);

  // Start-up hook: creates the nose (and its container) and keeps it.
  void Initialize();
  // A further nose from the factory, not kept; the game only uses the one Initialize made.
  // Its container adds per-frame hooks, so call it outside the engine's tick hooks.
  PlayerFacade* Spawn() override;

  // The nose created at start-up (nullptr before Initialize).
  PlayerFacade* Facade() const { return _player; }
  // The face, written by the face itself when it starts (nullptr before).
  PlayerFaceFacade* GetPlayerFaceFacade() const { return _playerFace; }
  void SetPlayerFaceFacade(PlayerFaceFacade* face) { _playerFace = face; }

 private:
  PlayerFacadeFactory& _factory;
  PlayerFacade* _player = nullptr;
  PlayerFaceFacade* _playerFace = nullptr;
};

// Reads {"playerPrefab": "player/nose.json" (a file next to the settings file) or an
// inline template object, "initialPosition": [0, 0.1]}; unknown fields are problems.
bool ReadSettings(engine::DataReader& reader, PlayerSpawnManager::Settings& out);

}  // namespace quenby
