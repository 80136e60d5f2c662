/*
 * Runs a level from the title to its end and back. The saved cleared count and the saved selection
 * drive everything: PlayedLevel takes the lower of the two, and the round's length, plants, music
 * and sky follow from it. StartGame starts the timer, whose ticks call SetCleared once time runs
 * out. ResetGame, NextGame and ContinueGame share PutSceneBack, which sets _isRetryOrStartOver so
 * that the next StartGame knows whether to spawn plants or resume. A new selection must be saved
 * before ResetTimer and SetLevelNum run, since both read it back.
 */
#include "flow/GameLevelManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "contracts/GameSounds.h"
#include "enemies/EnemyFacade.h"
#include "enemies/ShotFacade.h"
#include "enemies/ShotSpawnManager.h"
#include "engine/Engine.h"
#include "engine/bullets/ShotPattern.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "flow/GameStateCleared.h"
#include "flow/GameStateManager.h"
#include "flow/LevelSky.h"
#include "flow/PlayRecords.h"
#include "player/PlayerFacade.h"
#include "player/PlayerFaceFacade.h"
#include "player/PlayerSpawnManager.h"
#include "services/AdManager.h"
#include "services/SaveDataManager.h"
#include "ui/DebugView.h"
#include "ui/GameView.h"
#include "ui/SettingsView.h"

namespace quenby {

namespace {
using SaveKey = SaveDataManager::SaveKey;
}

GameLevelManager::GameLevelManager(
    engine::Engine& engine, const std::vector<GameLevel::Settings>& gameLevels,
    SaveDataManager& saveDataManager, EnemySpawnManager& enemySpawnManager,
    const EnemySpawnManager::EnemySettings& enemySettings, ShotSpawnManager& shotSpawnManager,
    PlayerSpawnManager& playerSpawnManager, GameView& gameView, SettingsView& settingsView,
    DebugView& debugView, GameStateManager& gameStateManager, AdManager& adManager,
    PlayRecords& playRecords, LevelSky& sky)
    : engine_(engine),
      _gameLevels(gameLevels),
      _saveDataManager(saveDataManager),
      _enemySpawnManager(enemySpawnManager),
      _enemySettings(enemySettings),
      _shotSpawnManager(shotSpawnManager),
      _playerSpawnManager(playerSpawnManager),
      _gameView(gameView),
      _settingView(settingsView),
      _debugView(debugView),
      _gameStateManager(gameStateManager),
      _adManager(adManager),
      playRecords_(playRecords),
      sky_(sky) {}

void GameLevelManager::Initialize() {
  // Checked before the sync below, which overwrites the saved selection with the cleared count.
  for (SaveKey key : {SaveKey::ClearedLevel, SaveKey::SelectLevel}) {
    const int saved = _saveDataManager.GetIntData(key);
    if (saved < 0) {
      engine_.log.Warning("saved {0} is {1}, below 0: level 0 is played; the value is kept",
                          SaveDataManager::KeyText(key), saved);
    }
  }
  SyncSelectedLevelWithClearedLevel();
  _gameView.SetGameOver(false);
  SetLevelNum();
  _gameView.ClearedParticles(false);
  _gameView.SetFingerPointer(true);
  _settingView.ShowAllUI(true);
  _settingView.SetTwitterButton(false);
  _gameView.SetLevelButton(true);
  _gameView.SetReviewButton(false);
  // First() ends the subscription after one click, so further clicks on the button do nothing.
  subscriptions_.Add(_debugView.deleteButton->OnClick().First().Subscribe(
      [this](engine::Unit) { DeleteSaveData(); }));
  _adManager.Initialize();
}

// The saved values come from a file on the device: a negative one (hand-edited or from an
// older build) would index before the first level, so it counts as 0.
int GameLevelManager::Lowered(int saved) const {
  // The result is meant as an index: with 10 levels, 10 gives 9 and -5 gives 0. An empty list
  // gives 0 too, so callers that index need at least one level.
  const int count = static_cast<int>(_gameLevels.size());
  return std::clamp(saved, 0, std::max(count - 1, 0));
}

// Reaches one further than Lowered: with 10 levels a saved 10 stays 10, meaning all are cleared.
// The result must therefore go through Lowered before it indexes the list.
int GameLevelManager::Shown(int saved) const {
  return std::clamp(saved, 0, static_cast<int>(_gameLevels.size()));
}

int GameLevelManager::GetClearedLevel() const {
  if (_debugView.levelOneOnly->IsOn()) return 0;
  return Lowered(_saveDataManager.GetIntData(SaveKey::ClearedLevel));
}

int GameLevelManager::GetSelectedLevel() const {
  if (_debugView.levelOneOnly->IsOn()) return 0;
  return Lowered(_saveDataManager.GetIntData(SaveKey::SelectLevel));
}

// The lower value keeps a locked level from starting: a saved selection of 5 with a cleared count
// of 3 plays level 3.
int GameLevelManager::PlayedLevel() const {
  return std::min(GetSelectedLevel(), GetClearedLevel());
}

void GameLevelManager::SyncSelectedLevelWithClearedLevel() {
  _saveDataManager.SetIntData(SaveKey::SelectLevel,
                              _saveDataManager.GetIntData(SaveKey::ClearedLevel));
}

void GameLevelManager::SetLevelNum() {
  // Clamped, not raw: a hand-edited "-5" or "999" is not a level the player can play, and
  // 2147483647 + 1 would overflow.
  const int selected = Shown(_saveDataManager.GetIntData(SaveKey::SelectLevel));
  const int cleared = Shown(_saveDataManager.GetIntData(SaveKey::ClearedLevel));
  const int shown = std::min(selected, cleared);
  const int count = static_cast<int>(_gameLevels.size());
  engine_.log.Info("currentLevel : {0}", shown);

  // With 10 levels, cleared 3 and selected 3, the title shows 3 and 4 with the next button off,
  // because level 4 is still locked. With selected 2 it shows 2 and 3 and both buttons work.
  std::string nextText = std::to_string(shown + 1);
  bool prevInteractable = true;
  bool nextInteractable = true;
  if (shown == cleared) nextInteractable = false;
  // Past the last level there is no next number to show: with all 10 cleared and 10 selected, the
  // next text is blank, and name, medal and sky come from level 9 through Lowered.
  if (shown >= count) {
    prevInteractable = true;
    nextInteractable = false;
    nextText.clear();
  }
  if (shown <= 0) prevInteractable = false;
  _gameView.prevButton->interactable = prevInteractable;
  _gameView.nextButton->interactable = nextInteractable;
  _gameView.SetCurrentLevelNumber(std::to_string(shown), nextText);
  _gameView.SetLevelName(_gameLevels[static_cast<size_t>(Lowered(shown))].levelName);
  _gameView.SetLevelMedal(playRecords_.HasMedal(Lowered(shown)));
  sky_.Show(_gameLevels[static_cast<size_t>(Lowered(shown))].levelWeather);
}

void GameLevelManager::SetNextSelectedLevel() {
  const int selected = Shown(_saveDataManager.GetIntData(SaveKey::SelectLevel));
  const int cleared = Shown(_saveDataManager.GetIntData(SaveKey::ClearedLevel));
  // A selection above the cleared count is pulled back to it: selected 5 with cleared 3 saves 3,
  // while selected 2 saves 3 as a normal step.
  _saveDataManager.SetIntData(SaveKey::SelectLevel, selected < cleared ? selected + 1 : cleared);
  ResetTimer();
  SetLevelNum();
}

void GameLevelManager::SetPrevSelectedLevel() {
  // Steps from the lowered value, because a saved 10 of 10 levels already plays level 9; going
  // back from there saves 8.
  const int selected = GetSelectedLevel();
  _saveDataManager.SetIntData(SaveKey::SelectLevel, selected > 0 ? selected - 1 : selected);
  ResetTimer();
  SetLevelNum();
}

int GameLevelManager::GetSecondsLength() const {
  const int played = PlayedLevel();
  engine_.log.Info("currentLevel : {0}", played);
  // The data check bounds the length, so the product fits; 64 bits keep it so regardless.
  const int64_t ms = int64_t{_gameLevels[static_cast<size_t>(played)].levelSecoundLength} * 1000;
  return static_cast<int>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int>::max()));
}

void GameLevelManager::StartGame() {
  _gameView.SetGameOver(false);
  _gameView.SetFingerPointer(false);
  engine_.sound.PlayMusic(
      sounds::RoundMusicFor(PlayedLevel(), static_cast<int>(_gameLevels.size())));
  // Comes before the continue check because both kinds of round need a timer; the flag is still
  // set here, and SetTimer reads it to keep the remaining time.
  SetTimer();
  const float strength = _enemySettings.appearShakeStrength;
  engine_.tweens.ShakePosition(engine_.MainCamera().GetNode().Handle(),
                               _enemySettings.appearShakeDuration,
                               engine::Vec3{strength, strength, strength},
                               _enemySettings.appearShakeVibrato, _enemySettings.appearShakeRandom,
                               /*snapping=*/false, /*fadeOut=*/true);
  // A continued round still has its plants, so only their shots are restarted. Returning here also
  // keeps continues_ and skips RoundStarted, so the record goes on covering the same round.
  if (_isRetryOrStartOver) {
    _enemySpawnManager.StartShots();
    return;
  }
  continues_ = 0;
  playRecords_.RoundStarted();
  // The player counts levels from 1, as the title does.
  const int played = PlayedLevel();
  const GameLevel::Settings& level = _gameLevels[static_cast<size_t>(played)];
  _gameView.ShowLevelBanner(std::to_string(played + 1), level.levelName);
  // The title showed its selection's sky; the debug switch may play another level.
  sky_.Show(level.levelWeather);
  SpawnEnemies();
  // Not tied to anything: the plants of a fresh round always start a second later.
  engine::Timer(engine_.scheduler, 1.0).Subscribe([this](int64_t) {
    _enemySpawnManager.StartShots();
  });
}

void GameLevelManager::SpawnEnemies() {
  const GameLevel::Settings& level = _gameLevels[static_cast<size_t>(PlayedLevel())];
  // Each pattern warms the pool for its own bullets, but the level's patterns fire at once:
  // warmed for all of them together, a crowd at its densest allocates nothing mid-round.
  size_t warmup = 0;
  for (const GameLevel::Enemy& entry : level.enemies) {
    // A missing template was reported by the factory; the rest of the level still plays.
    EnemyFacade* enemy = _enemySpawnManager.Spawn(entry.enemyType, entry.enemyDirection);
    if (enemy == nullptr) continue;
    for (const GameLevel::BulletSettings& bullet : entry.bulletSettings) {
      ShotFacade* shot = _shotSpawnManager.Spawn(bullet.bulletType);
      if (shot != nullptr) {
        enemy->SetShotPattern(*shot, bullet);
        // Sums the warm-up of the attached patterns: 50 and 80 reserve 130 bullets in one call at
        // the end. A negative warm-up counts as 0.
        if (const auto* pattern = shot->GetNode().GetComponent<engine::ShotPattern>()) {
          warmup += static_cast<size_t>(std::max(0, pattern->config.poolWarmup));
        }
      }
      const auto slot = static_cast<size_t>(entry.enemyPosition);
      // The position comes from the level data and the anchors from the enemy settings, so the two
      // can disagree. The cast to an unsigned type turns a negative position into a huge one,
      // which this test catches as well.
      if (slot >= _enemySettings.enemyPositions.size()) {
        engine_.log.Error("level {0}: enemyPosition {1} has no anchor", PlayedLevel(), slot);
        continue;
      }
      enemy->SetInitialPosition(_enemySettings.enemyPositions[slot]);
    }
  }
  engine_.bullets.Reserve(warmup);
}

void GameLevelManager::SetProgress(float value) {
  // A 0 s level divides by zero: the bar shows full rather than an infinite value.
  _gameView.progressBar->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void GameLevelManager::SetTimer() {
  const int total = GetSecondsLength();
  // 0 means "no round yet": take the full length. A continued round that was interrupted
  // with exactly 0 ms left keeps it, so the next tick clears it instead of granting a
  // whole new round.
  if (_remainLengthSeconds == 0 && !_isRetryOrStartOver) _remainLengthSeconds = GetSecondsLength();
  // A single-assignment disposable takes one timer in its life, so every round start needs a new
  // one.
  _disposable.emplace();
  PlayerFacade* nose = _playerSpawnManager.Facade();
  if (nose == nullptr) return;
  // The filter drops ticks while the nose is dead, so neither the remaining time nor the play time
  // moves then. The captured pointer must stay valid as long as the timer runs, which is why the
  // timer is tied to the nose's node below.
  engine::Disposable timer =
      engine::Interval(engine_.scheduler, 0.1)
          .Where([nose](int64_t) { return !nose->IsDead(); })
          .Subscribe([this, total](int64_t) {
            _remainLengthSeconds -= 100;
            playRecords_.AddPlayTime(100);
            // Measured against the full length even after a continue, so the bar picks up where it
            // stood: 15000 ms left of 30000 shows 0.5.
            SetProgress(1.0f -
                        static_cast<float>(_remainLengthSeconds) / static_cast<float>(total));
            // Reaching 0 does not end the round yet; the following tick does. A 30 s round stands
            // at 0 after 300 ticks and clears on the 301st, at -100.
            if (_remainLengthSeconds < 0) {
              SetCleared();
              engine_.log.Info("_remainLengthSeconds : {0}", _remainLengthSeconds);
            }
          });
  _disposable->Set(engine::AddTo(std::move(timer), nose->GetNode()));
}

void GameLevelManager::ResetTimer() {
  _remainLengthSeconds = GetSecondsLength();
  if (_disposable) _disposable->Dispose();
}

// Leaves _remainLengthSeconds alone, unlike ResetTimer; SetTimer later counts on from it. Before
// the first round there is no timer to stop, hence the check.
void GameLevelManager::ContinueTimer() {
  if (_disposable) _disposable->Dispose();
}

void GameLevelManager::SetCleared() {
  const int cleared = GetClearedLevel();
  const int selected = GetSelectedLevel();
  // Worked out before anything is saved: the writes below change what PlayedLevel returns, and the
  // medal belongs to the level just finished.
  const int played = std::min(cleared, selected);
  const bool newMedal = playRecords_.RecordClear(played, continues_);
  playRecords_.Store();
  engine_.log.Info("GetClearedLevel() : {0}", cleared);
  engine_.log.Info("GetSelectedLevel() : {0}", selected);
  // Only clearing the furthest level unlocks another. With cleared 3 and selected 3 both become 4;
  // replaying level 1 leaves cleared at 3 and selects 2. On the last of 10 levels both become 10,
  // which the getters lower to 9 again.
  if (cleared == selected) {
    const int newCleared = cleared + 1;
    _saveDataManager.SetIntData(SaveKey::ClearedLevel, newCleared);
    if (engine_.platform.analytics != nullptr) {
      engine_.platform.analytics->CustomEvent("Clear Level " + std::to_string(newCleared));
    }
  }
  _saveDataManager.SetIntData(SaveKey::SelectLevel, selected + 1);
  _gameView.SetGameClear(true);
  _gameView.SetClearedText();
  // The last level's clear is the end of the game, and gets an ending of its own.
  const bool last = played + 1 >= static_cast<int>(_gameLevels.size());
  _gameView.SetFinale(last);
  _gameView.SetClearedRecord(true, continues_, newMedal);
  nextLevelOffered_ = !last;
  _gameView.SetNextLevelButton(nextLevelOffered_);
  _gameView.HideLevelBanner();
  // Runs after the new selection is saved, so the remaining time becomes the length of the level
  // to be played next. It also stops the timer whose tick led here.
  ResetTimer();
  // The pointer is filled in after construction, so it may still be null.
  if (_gameStateCleared != nullptr) _gameStateManager.ChangeState(*_gameStateCleared);
  _enemySpawnManager.StopShots();
  _gameView.clearedParticles->Play(true);
}

void GameLevelManager::PutSceneBack(Overlay overlay) {
  const bool keepRound = overlay == Overlay::Continue;
  _isRetryOrStartOver = keepRound;
  playRecords_.Store();
  _gameView.HideLevelBanner();
  PlayerFacade* nose = _playerSpawnManager.Facade();
  if (nose != nullptr) nose->Initialize();
  // Either branch stops the timer before the nose is revived below; a running timer would start
  // counting again on the title as soon as the nose is no longer dead.
  if (keepRound) {
    ContinueTimer();
  } else {
    ResetTimer();
  }
  if (PlayerFaceFacade* face = _playerSpawnManager.GetPlayerFaceFacade()) {
    face->GetNode().SetActive(true);
    face->SetSneezeFace(false);
    face->SetInitialPosition();
  }
  if (nose != nullptr) {
    nose->SetDead(false);
    nose->SetIdle();
  }
  switch (overlay) {
    case Overlay::GameOver:
      _gameView.SetGameOver(false);
      SetProgress(0.0f);
      break;
    case Overlay::GameClear:
      _gameView.SetGameClear(false);
      break;
    case Overlay::Continue:
      _gameView.SetGameOver(false);
      break;
  }
  // A continue keeps its plants on the field, so despawning and redrawing the title are left to
  // the other two cases.
  if (!keepRound) {
    _enemySpawnManager.DeSpawn();
    SetLevelNum();
    _gameView.ClearedParticles(false);
  }
  _gameView.SetFingerPointer(true);
  _settingView.SetMoreGames(false);
  _settingView.SetFirstViewUI(true);
  // The level buttons stay hidden after a continue, since choosing another level would reset the
  // remaining time and no longer match the plants still standing.
  _gameView.SetLevelButton(!keepRound);
}

void GameLevelManager::ResetGame() { PutSceneBack(Overlay::GameOver); }

void GameLevelManager::NextGame() { PutSceneBack(Overlay::GameClear); }

void GameLevelManager::ContinueGame() {
  // StartGame sets the count back to 0 only for a fresh round, so it adds up over repeated
  // continues until SetCleared hands it to the records.
  ++continues_;
  PutSceneBack(Overlay::Continue);
}

// Must follow NextGame, whose PutSceneBack turns the level buttons and the finger pointer on;
// called earlier, the hiding here would be undone.
void GameLevelManager::StartNextRoundSoon() {
  _gameView.SetLevelButton(false);
  _gameView.SetFingerPointer(false);
  _settingView.ShowAllUI(false);
  const PlayerFaceFacade* face = _playerSpawnManager.GetPlayerFaceFacade();
  const double slide = face != nullptr ? face->SlideSeconds() : 0.0;
  // A touch on the face meanwhile starts the round sooner; the nose then is no longer
  // idle on the title, and this start does nothing.
  engine::Timer(engine_.scheduler, slide).Subscribe([this](int64_t) {
    // The nose is looked up when the timer fires, not when it is set, so a nose that is gone by
    // then is simply skipped.
    if (PlayerFacade* nose = _playerSpawnManager.Facade()) nose->StartRound();
  });
}

// The saved selection stays as it is; PlayedLevel takes the lower value, so the next round is
// level 0.
void GameLevelManager::DeleteSaveData() { _saveDataManager.SetIntData(SaveKey::ClearedLevel, 0); }

// The button handler and the timer tick both hold this object's address, so they have to end
// before it does.
GameLevelManager::~GameLevelManager() {
  subscriptions_.Dispose();
  if (_disposable) _disposable->Dispose();
}

}  // namespace quenby
