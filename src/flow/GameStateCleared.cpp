/*
 * Runs the screen shown after a level is cleared. Entering it swaps the music for the clear jingle
 * and its loop; after that only button clicks act. Back and next level both leave through
 * NextGame, which advances the level manager and then changes to the title, while review leaves
 * the state alone.
 */
#include "flow/GameStateCleared.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "flow/ButtonClicks.h"
#include "flow/GameLevelManager.h"
#include "flow/GameStateManager.h"
#include "flow/GameStateTitle.h"
#include "services/OpenWebLink.h"

namespace quenby {

// The settings are kept by reference, so both records must outlive this state.
GameStateCleared::GameStateCleared(engine::Engine& engine, GameStateManager& gameStateManager,
                                   GameStateTitle& gameStateTitle, GameView& gameView,
                                   const SettingsView::Settings& settings,
                                   const GameView::Settings& gameViewSettings)
    : engine_(engine),
      _gameStateManager(gameStateManager),
      _gameStateTitle(gameStateTitle),
      _gameView(gameView),
      _settings(settings),
      _gameViewSettings(gameViewSettings) {}

// Each button has its own throttle, so two different buttons can both get through within one
// interval. The state checks in the handlers cover that: once back has made the title current, a
// next-level click does nothing.
void GameStateCleared::Initialize() {
  subscriptions_.Add(ThrottledClicks(engine_, *_gameView.backButton, _settings.buttonIntervalTime)
                         .Subscribe([this](engine::Unit) { NextGame(); }));
  subscriptions_.Add(ThrottledClicks(engine_, *_gameView.reviewButton, _settings.buttonIntervalTime)
                         .Subscribe([this](engine::Unit) { OpenQuenby(); }));
  subscriptions_.Add(
      ThrottledClicks(engine_, *_gameView.nextLevelButton, _settings.buttonIntervalTime)
          .Subscribe([this](engine::Unit) { PlayNextLevel(); }));
}

void GameStateCleared::PlayNextLevel() {
  if (_gameStateManager.CurrentState() != this || _gameLevelManager == nullptr) return;
  // The last level's clear is the end: its screen offers no level after it.
  if (!_gameLevelManager->NextLevelOffered()) return;
  engine_.log.Info("Next level");
  // The offer is checked before this call because NextGame moves the level manager on. The round
  // is requested afterwards, when the title has already been entered. NextGame also plays the
  // button sound, so none is played here.
  NextGame();
  _gameLevelManager->StartNextRoundSoon();
}

void GameStateCleared::NextGame() {
  if (_gameStateManager.CurrentState() != this) return;
  engine_.sound.Play(sounds::kButton);
  if (_gameLevelManager != nullptr) _gameLevelManager->NextGame();
  _gameStateManager.ChangeState(_gameStateTitle);
}

void GameStateCleared::OpenQuenby() {
  engine_.sound.Play(sounds::kButton);
  OpenWebLink(engine_, _gameViewSettings.quenbyAndroidURL, "quenbyAndroidURL");
}

void GameStateCleared::EnterState() {
  engine_.sound.StopMusic();
  engine_.sound.Play(sounds::kClear);
  // The screen stays with the player after the jingle: its own loop follows it.
  engine_.sound.PlayMusicAfter(sounds::kClear, sounds::kClearedMusic);
  // Haptics are optional: the pointer is null on a platform without them.
  if (engine_.platform.haptics != nullptr) {
    engine_.platform.haptics->Play(engine::HapticKind::Success);
  }
}

// The click handlers capture this, so they are cut off before the state goes away.
GameStateCleared::~GameStateCleared() { subscriptions_.Dispose(); }

}  // namespace quenby
