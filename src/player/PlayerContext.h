// The nose's own container: it owns what one nose needs (its four states, its state
// machine, its movement and its death) and dies with it. Scene-wide collaborators come
// in through SceneBindings; the nose template's installer (InstallBindings) builds the
// rest once the nose's node exists.
#pragma once

#include <memory>

#include "contracts/IState.h"
#include "contracts/IStateManager.h"
#include "player/PlayerDead.h"
#include "player/PlayerMove.h"
#include "player/PlayerSpawnManager.h"
#include "player/PlayerStateCleared.h"
#include "player/PlayerStateDeath.h"
#include "player/PlayerStateIdle.h"
#include "player/PlayerStateManager.h"
#include "player/PlayerStateMove.h"

namespace quenby {

namespace engine {
class Engine;
class Node;
class ParticleEmitter;
class SpriteRenderer;
}  // namespace engine
class EnemySpawnManager;
class PlayerFacade;
class PlayerFaceFacade;
class PlayerInputHandler;
class PlayerSettings;
class SettingsView;

class PlayerContext {
 public:
  // What the nose resolves from the scene (all live as long as the scene).
  struct SceneBindings {
    // The game's machine and the three of its states the nose looks at or moves it to.
    IStateManager& gameStateManager;
    IState& gameStateTitle;
    IState& gameStateGame;
    IState& gameStateWaitForReplay;
    PlayerSpawnManager& playerSpawnManager;
    const PlayerSpawnManager::Settings& spawnSettings;
    PlayerInputHandler& inputHandler;
    SettingsView& settingsView;
    EnemySpawnManager& enemySpawnManager;
    PlayerFaceFacade& playerFace;
    const PlayerMove::Settings& moveSettings;
    const PlayerDead::Settings& deadSettings;
    const PlayerSettings& playerSettings;  // the player's switches: how the finger steers
    PlayerMove::WidgetBoxes widgetBoxes;   // the widgets the nose keeps out from under
  };

  PlayerContext(engine::Engine& engine, const SceneBindings& scene);
  PlayerContext(const PlayerContext&) = delete;
  PlayerContext& operator=(const PlayerContext&) = delete;
  ~PlayerContext();

  // The nose template's installer: binds the four states, then the state machine, then
  // PlayerMove and PlayerDead, and injects the nose (its trail, node and picture).
  void InstallBindings(PlayerFacade& facade, engine::ParticleEmitter& particle, engine::Node& trans,
                       engine::SpriteRenderer& noseSprite);

  // The container is built: runs the start-up hooks in binding order (the state machine
  // enters idle; PlayerMove; PlayerDead) and registers the per-frame hooks (state machine,
  // PlayerMove, PlayerDead) and the physics-step hook (state machine) with the engine.
  // Runs once, before the nose's first frame, so the nose's Start places it afterwards.
  void Initialize();

  // What the container holds, for the dump and tests (valid after InstallBindings).
  PlayerFacade& Facade() const { return *facade_; }
  PlayerStateManager& StateManager() const { return *stateManager_; }
  PlayerStateIdle& Idle() const { return *idle_; }
  PlayerStateMove& Move() const { return *move_; }
  PlayerStateCleared& Cleared() const { return *cleared_; }
  PlayerMove& Movement() const { return *playerMove_; }

 private:
  engine::Engine& engine_;
  SceneBindings scene_;
  PlayerFacade* facade_ = nullptr;
  std::unique_ptr<PlayerStateManager> stateManager_;
  std::unique_ptr<PlayerStateIdle> idle_;
  std::unique_ptr<PlayerStateMove> move_;
  std::unique_ptr<PlayerStateDeath> death_;
  std::unique_ptr<PlayerStateCleared> cleared_;
  std::unique_ptr<PlayerMove> playerMove_;
  std::unique_ptr<PlayerDead> playerDead_;
  bool initialized_ = false;
  std::shared_ptr<bool> alive_;  // expires with the container; the engine's hooks check it
};

}  // namespace quenby
