// The scene installer: every service of the scene, the three factories and the eight
// game states, wired by hand. Members are declared (and so constructed) in binding order;
// a constructor only keeps references to its collaborators, so a collaborator declared
// later may be handed in before it is built, and the compiler checks the whole graph.
// InstallBindings registers the start-up hooks in binding order and the per-frame and
// per-physics-step hooks of the game state machine.
#pragma once

#include <vector>

#include "enemies/EnemyDirection.h"
#include "enemies/EnemyFacade.h"
#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemyType.h"
#include "enemies/ShotFacade.h"
#include "enemies/ShotSpawnManager.h"
#include "enemies/ShotType.h"
#include "flow/GameLevel.h"
#include "flow/GameLevelManager.h"
#include "flow/GameSettingsInstaller.h"
#include "flow/GameStateCleared.h"
#include "flow/GameStateEnding.h"
#include "flow/GameStateGame.h"
#include "flow/GameStateGameOver.h"
#include "flow/GameStateManager.h"
#include "flow/GameStateOpening.h"
#include "flow/GameStateReplay.h"
#include "flow/GameStateTitle.h"
#include "flow/GameStateWaitForReplay.h"
#include "flow/PlayRecords.h"
#include "flow/RoundPause.h"
#include "player/PlayerContext.h"
#include "player/PlayerFacade.h"
#include "player/PlayerFacadeFactory.h"
#include "player/PlayerInputHandler.h"
#include "player/PlayerSpawnManager.h"
#include "services/PreferenceStoreHandler.h"
#include "services/SaveDataManager.h"

namespace quenby {

namespace engine {
class Engine;
}
class AdManager;
class DebugView;
class GameView;
class LevelSky;
class PlayerFaceFacade;
class PlayerSettings;
class SettingsView;

class GameInstaller {
 public:
  // The scene's own objects, built by the scene assembly before the installer runs.
  struct SceneObjects {
    GameView& gameView;
    SettingsView& settingsView;
    DebugView& debugView;
    AdManager& adManager;
    PlayerFaceFacade& playerFace;
    PlayerSettings& playerSettings;
    LevelSky& sky;
    PlayerMove::WidgetBoxes widgetBoxes;  // where the widgets drawn now are, in the world
  };

  // The eight game states, bound in this order.
  class GameStateInstaller {
   public:
    GameStateInstaller(engine::Engine& engine, const GameSettingsInstaller& settings,
                       const SceneObjects& scene, GameStateManager& gameStateManager,
                       GameLevelManager& gameLevelManager);

    GameStateTitle gameStateTitle;
    GameStateOpening gameStateOpening;
    GameStateGame gameStateGame;
    GameStateWaitForReplay gameStateWaitForReplay;
    GameStateReplay gameStateReplay;
    GameStateGameOver gameStateGameOver;
    GameStateCleared gameStateCleared;
    GameStateEnding gameStateEnding;
  };

  // settings and gameLevels must outlive the installer (the scene owns all three).
  GameInstaller(engine::Engine& engine, const GameSettingsInstaller& settings,
                const std::vector<GameLevel::Settings>& gameLevels, const SceneObjects& scene);
  GameInstaller(const GameInstaller&) = delete;
  GameInstaller& operator=(const GameInstaller&) = delete;

  // Fills the post-construction references and registers the hooks with the engine.
  void InstallBindings();

  // The nose factory's creation: one new nose template instance in its own container.
  PlayerFacade& CreatePlayer(PlayerContext& subContainer);
  // The enemy factory's creation: the single template of (type, direction), or nullptr.
  EnemyFacade* CreateEnemy(EnemyType type, EnemyDirection direction);
  // The shot factory's creation: the single template of type, or nullptr.
  ShotFacade* CreateShot(ShotType type);

  const PlayerSpawnManager::Settings& _playerFacadeSettings;
  const EnemySpawnManager::EnemySettings& _enemySettings;

 private:
  engine::Engine& engine_;

 public:
  GameLevelManager gameLevelManager;
  // The factory before its spawn manager: the manager's constructor takes the factory.
  PlayerFacadeFactory playerFacadeFactory;
  PlayerSpawnManager playerSpawnManager;
  PlayerInputHandler playerInputHandler;
  PreferenceStoreHandler preferenceStoreHandler;
  SaveDataManager saveDataManager;
  PlayRecords playRecords;
  EnemySpawnManager enemySpawnManager;
  ShotSpawnManager shotSpawnManager;
  GameStateInstaller gameStateInstaller;
  GameStateManager gameStateManager;
  RoundPause roundPause;
};

}  // namespace quenby
