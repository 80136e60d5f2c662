// Level progression and the round timer: which level is unlocked and selected, the title's
// level display, the start of a round (plants and their shots), the 100 ms round timer,
// the clear, and putting the scene back in order after a game over, a clear or a continue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "enemies/EnemySpawnManager.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/SingleAssignmentDisposable.h"
#include "flow/GameLevel.h"
#include "flow/IGameLevelManager.h"

namespace quenby {

namespace engine {
class Engine;
}
class AdManager;
class DebugView;
class LevelSky;
class PlayRecords;
class GameStateCleared;
class GameStateManager;
class GameView;
class PlayerSpawnManager;
class SaveDataManager;
class SettingsView;
class ShotSpawnManager;

class GameLevelManager : public IGameLevelManager {
 public:
  GameLevelManager(engine::Engine& engine, const std::vector<GameLevel::Settings>& gameLevels,
                   SaveDataManager& saveDataManager, EnemySpawnManager& enemySpawnManager,
                   const EnemySpawnManager::EnemySettings& enemySettings,
                   ShotSpawnManager& shotSpawnManager, PlayerSpawnManager& playerSpawnManager,
                   GameView& gameView, SettingsView& settingsView, DebugView& debugView,
                   GameStateManager& gameStateManager, AdManager& adManager,
                   PlayRecords& playRecords, LevelSky& sky);
  // Ends the button wiring and the timers it started.
  ~GameLevelManager();
  GameLevelManager(const GameLevelManager&) = delete;
  GameLevelManager& operator=(const GameLevelManager&) = delete;

  // Start-up hook: selection synchronised, title display and panels prepared, the
  // rewarded-video service started.
  void Initialize();

  // Starts a round of the played level (fresh) or resumes the continued one.
  void StartGame();
  // The round timer ran out: progress saved, cleared screen, plants stopped.
  void SetCleared();
  // Back to the title after a game over.
  void ResetGame();
  // Back to the title after a clear (the next level is selected by then).
  void NextGame();
  // Back to the title after a watched video, keeping the plants and the remaining time.
  void ContinueGame();
  // After NextGame, for the clear screen's next-level button: the title keeps its
  // selector and panels folded away, and once the face has slid back in the next level's
  // round starts as a touch on the face would start it.
  void StartNextRoundSoon();
  // Title's level buttons: one level on (never past the cleared count) or back (never
  // below 0); the timer is reset and the display redrawn.
  void SetNextSelectedLevel();
  void SetPrevSelectedLevel();
  // Title level display: numbers, name and the buttons' interactivity.
  void SetLevelNum();

  // Saved cleared count lowered to the last level; 0 while the debug switch is on.
  int GetClearedLevel() const;
  // Saved selection, same rule.
  int GetSelectedLevel() const;
  // Full length of the played level in milliseconds (logs "currentLevel : {0}").
  int GetSecondsLength() const;
  // Starts the 100 ms round timer (paused while the nose is dead), resuming the remaining
  // time after a continue.
  void SetTimer();
  // Stops the timer; the remaining time becomes the played level's full length.
  void ResetTimer();
  // Stops the timer and keeps the remaining time for the continued round.
  void ContinueTimer();
  // The played level's plants with their shot patterns, each placed on its anchor.
  void SpawnEnemies();
  // The saved selection becomes the saved cleared count (the furthest unlocked level).
  void SyncSelectedLevelWithClearedLevel();
  // Debug panel's delete: the saved cleared count back to 0.
  void DeleteSaveData();

  // True after a continue: the next round start resumes the existing plants.
  bool IsRetryOrStartOver() const { return _isRetryOrStartOver; }
  // Remaining time of the round in milliseconds.
  int32_t RemainLengthSeconds() const { return _remainLengthSeconds; }
  // Continues used in the round so far (the clear's record; no medal with any).
  int ContinuesUsed() const { return continues_; }
  // Whether the last clear has a level after it to go on to.
  bool NextLevelOffered() const { return nextLevelOffered_; }
  // Medals and the stats the game keeps.
  PlayRecords& Records() const { return playRecords_; }

  // Filled after construction (the cleared state depends on this service).
  GameStateCleared* _gameStateCleared = nullptr;

 private:
  enum class Overlay { GameOver, GameClear, Continue };
  void PutSceneBack(Overlay overlay);
  int PlayedLevel() const;
  int Lowered(int saved) const;
  // A saved value as the title shows and steps it: within 0 and the number of levels (the
  // cleared value reaches it once the last level is cleared).
  int Shown(int saved) const;
  void SetProgress(float value);

  engine::Engine& engine_;
  const std::vector<GameLevel::Settings>& _gameLevels;
  SaveDataManager& _saveDataManager;
  EnemySpawnManager& _enemySpawnManager;
  const EnemySpawnManager::EnemySettings& _enemySettings;
  ShotSpawnManager& _shotSpawnManager;
  PlayerSpawnManager& _playerSpawnManager;
  GameView& _gameView;
  SettingsView& _settingView;
  DebugView& _debugView;
  GameStateManager& _gameStateManager;
  AdManager& _adManager;
  PlayRecords& playRecords_;
  LevelSky& sky_;

  bool _isRetryOrStartOver = false;
  int continues_ = 0;
  bool nextLevelOffered_ = false;
  int32_t _remainLengthSeconds = 0;
  std::optional<engine::SingleAssignmentDisposable> _disposable;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace quenby
