// The authored settings records of the scene, read from data/settings.json (the player's
// and the UI's records) with the enemy and shot templates from data/enemies.json and
// data/shots.json. Each record exists once and is shared by reference with every object
// that needs it; they are never changed after loading.
#pragma once

#include <string>

#include "enemies/EnemySpawnManager.h"
#include "engine/data/DataReader.h"
#include "flow/RoundPause.h"
#include "flow/TimeCounter.h"
#include "player/PlayerDead.h"
#include "player/PlayerFaceFacade.h"
#include "player/PlayerMove.h"
#include "player/PlayerSpawnManager.h"
#include "ui/GameView.h"
#include "ui/SettingsView.h"

namespace quenby {

class GameSettingsInstaller {
 public:
  // Groups the records of the nose, the face, the movement and the death.
  struct PlayerSettings {
    PlayerSpawnManager::Settings facadeSettings;
    PlayerFaceFacade::Settings faceSettings;
    PlayerMove::Settings moveSettings;
    PlayerDead::Settings deadSettings;
  };
  // Groups the records of the countdown, the pause and the two views.
  struct UISettings {
    TimeCounter::Settings timerSettings;
    RoundPause::Settings pauseSettings;
    GameView::Settings gameViewSettings;
    SettingsView::Settings settingsViewSettings;
  };

  // Reads every record, in binding order: facadeSettings, faceSettings, moveSettings,
  // deadSettings, _enemySettings, timerSettings, pauseSettings, gameViewSettings,
  // settingsViewSettings.
  // Every problem (file, place, what) goes to `problems`; true when there was none.
  bool InstallBindings(const std::string& dataDir, engine::DataProblems& problems);
  // settings.json alone, keeping the enemy record as it is (a check of an edit of that file).
  bool ReadOwnSettings(const std::string& dataDir, engine::DataProblems& problems);

  PlayerSettings _playerSettings;
  EnemySpawnManager::EnemySettings _enemySettings;
  UISettings _uISettings;

 private:
  bool Read(const std::string& dataDir, engine::DataProblems& problems, bool withEnemies);
};

}  // namespace quenby
