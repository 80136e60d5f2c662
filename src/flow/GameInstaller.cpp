/*
 * Builds the managers, game states and factories of one game as members of a single object and
 * connects them to each other. The constructors pass references around; InstallBindings then sets
 * the links left over as pointers and registers the per-frame and start-up work on the engine's
 * hooks. It therefore has to be called after construction and before the engine runs its
 * initialize hooks. Players, enemies and shots are made on demand: the factories call back into
 * the Create methods here.
 */
#include "flow/GameInstaller.h"

#include "enemies/EnemyTemplates.h"
#include "engine/Engine.h"
#include "player/PlayerPrefabBuilder.h"
#include "services/AdManager.h"
#include "ui/DebugView.h"
#include "ui/GameView.h"
#include "ui/SettingsView.h"

namespace quenby {

// The waiting state receives the game-over and replay states, which are listed after it. C++
// builds members in the order the class declares them, whatever the order here, so a state's
// constructor may keep a reference to a sibling but must not call into it.
GameInstaller::GameStateInstaller::GameStateInstaller(engine::Engine& engine,
                                                      const GameSettingsInstaller& settings,
                                                      const SceneObjects& scene,
                                                      GameStateManager& gameStateManager,
                                                      GameLevelManager& gameLevelManager)
    : gameStateTitle(engine, scene.settingsView, settings._uISettings.settingsViewSettings,
                     scene.gameView),
      gameStateGame(gameLevelManager),
      gameStateWaitForReplay(engine, settings._uISettings.timerSettings, scene.gameView,
                             gameStateManager, gameStateGameOver, gameStateReplay, scene.adManager,
                             settings._uISettings.settingsViewSettings),
      gameStateReplay(gameLevelManager, gameStateManager, gameStateTitle),
      gameStateGameOver(engine, gameStateManager, gameStateTitle, gameLevelManager, scene.gameView,
                        settings._uISettings.settingsViewSettings),
      gameStateCleared(engine, gameStateManager, gameStateTitle, scene.gameView,
                       settings._uISettings.settingsViewSettings,
                       settings._uISettings.gameViewSettings) {}

// The members refer to each other in circles: the level manager takes the state manager and the
// spawn managers, while the states take the level manager. Some references therefore point at
// members that are not built yet, and a constructor called from here should store what it is given
// and leave real work to Initialize.
GameInstaller::GameInstaller(engine::Engine& engine, const GameSettingsInstaller& settings,
                             const std::vector<GameLevel::Settings>& gameLevels,
                             const SceneObjects& scene)
    : _playerFacadeSettings(settings._playerSettings.facadeSettings),
      _enemySettings(settings._enemySettings),
      engine_(engine),
      gameLevelManager(engine, gameLevels, saveDataManager, enemySpawnManager,
                       settings._enemySettings, shotSpawnManager, playerSpawnManager,
                       scene.gameView, scene.settingsView, scene.debugView, gameStateManager,
                       scene.adManager, playRecords, scene.sky),
      playerFacadeFactory(
          engine,
          PlayerContext::SceneBindings{
              gameStateManager, gameStateInstaller.gameStateTitle, gameStateInstaller.gameStateGame,
              gameStateInstaller.gameStateWaitForReplay, playerSpawnManager,
              settings._playerSettings.facadeSettings, playerInputHandler, scene.settingsView,
              enemySpawnManager, scene.playerFace, settings._playerSettings.moveSettings,
              settings._playerSettings.deadSettings, scene.playerSettings, scene.widgetBoxes},
          [this](PlayerContext& subContainer) -> PlayerFacade& {
            // The lambda spells out its PlayerFacade& return type because a deduced one would drop
            // the reference and try to return a copy. It captures this, so the installer must stay
            // at its address as long as the factory can call it.
            return CreatePlayer(subContainer);
          }),
      playerSpawnManager(playerFacadeFactory),
      playerInputHandler(engine),
      preferenceStoreHandler(engine),
      saveDataManager(preferenceStoreHandler),
      playRecords(engine, saveDataManager, static_cast<int>(gameLevels.size())),
      enemySpawnManager(engine,
                        EnemyFacade::Factory([this](EnemyType type, EnemyDirection direction) {
                          // The enemy and shot lambdas return pointers, so their deduced type is
                          // already right. They share the player lambda's dependence on this.
                          return CreateEnemy(type, direction);
                        })),
      shotSpawnManager(ShotFacade::Factory([this](ShotType type) { return CreateShot(type); })),
      gameStateInstaller(engine, settings, scene, gameStateManager, gameLevelManager),
      gameStateManager(engine),
      roundPause(engine, settings._uISettings.pauseSettings, scene.gameView, gameStateManager,
                 gameStateInstaller.gameStateGame, gameStateInstaller.gameStateTitle,
                 gameLevelManager, playerSpawnManager, playerInputHandler, scene.playerSettings) {}

// Call this once for each installer: the hooks are appended, so a second call would make every
// Initialize and Tick run twice.
void GameInstaller::InstallBindings() {
  // A local reference to a member. The hooks below that capture it by reference reach the member
  // itself, so they stay valid after this function returns, as long as the installer lives.
  GameStateInstaller& states = gameStateInstaller;
  gameStateManager.Construct(&states.gameStateTitle);
  // These links close the circles that the constructors leave open. They are set before any hook
  // is registered, so every Initialize already finds them in place.
  states.gameStateTitle._gameLevelManager = &gameLevelManager;
  states.gameStateCleared._gameLevelManager = &gameLevelManager;
  gameLevelManager._gameStateCleared = &states.gameStateCleared;
  states.gameStateWaitForReplay.playRecords = &playRecords;

  std::vector<std::function<void()>>& initialize = engine_.hooks.initialize;
  // The list keeps this order, with the managers ahead of the states, and the state manager and
  // round pause last. Keep a new entry behind whatever its Initialize relies on.
  initialize.push_back([this] { gameLevelManager.Initialize(); });
  initialize.push_back([this] { playerSpawnManager.Initialize(); });
  initialize.push_back([this] { playerInputHandler.Initialize(); });
  initialize.push_back([this] { saveDataManager.Initialize(); });
  initialize.push_back([this] { enemySpawnManager.Initialize(); });
  initialize.push_back([this] { shotSpawnManager.Initialize(); });
  initialize.push_back([&states] { states.gameStateTitle.Initialize(); });
  initialize.push_back([&states] { states.gameStateWaitForReplay.Initialize(); });
  initialize.push_back([&states] { states.gameStateGameOver.Initialize(); });
  initialize.push_back([&states] { states.gameStateCleared.Initialize(); });
  initialize.push_back([this] { gameStateManager.Initialize(); });
  initialize.push_back([this] { roundPause.Initialize(); });

  // The state manager is registered ahead of the round pause, so the pause's entry follows the
  // state's in the tick list.
  engine_.hooks.tick.push_back([this] { gameStateManager.Tick(); });
  engine_.hooks.tick.push_back([this] { roundPause.Tick(); });
  // Only the round pause registers for heldTick; the state manager has no entry there.
  engine_.hooks.heldTick.push_back([this] { roundPause.HeldTick(); });
  engine_.hooks.fixedTick.push_back([this] { gameStateManager.FixedTick(); });
}

PlayerFacade& GameInstaller::CreatePlayer(PlayerContext& subContainer) {
  return InstantiatePlayerPrefab(engine_, _playerFacadeSettings.playerPrefab, subContainer);
}

EnemyFacade* GameInstaller::CreateEnemy(EnemyType type, EnemyDirection direction) {
  return InstantiateEnemy(engine_, _enemySettings, type, direction);
}

// Shots are built from the enemy settings because that record also holds the shot templates.
ShotFacade* GameInstaller::CreateShot(ShotType type) {
  return InstantiateShot(engine_, _enemySettings, type);
}

}  // namespace quenby
