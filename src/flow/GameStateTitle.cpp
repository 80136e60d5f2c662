/*
 * Handles the title phase, where clicks rather than per-frame updates do the work. Initialize
 * wires the buttons once at start-up, and the handlers pass level choices to the level manager and
 * panel changes to the settings view. Entering the state resets bullets and music; leaving it
 * hides the title's controls.
 */
#include "flow/GameStateTitle.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "flow/ButtonClicks.h"
#include "flow/GameLevelManager.h"
#include "flow/PlayRecords.h"
#include "ui/GameView.h"

namespace quenby {

GameStateTitle::GameStateTitle(engine::Engine& engine, SettingsView& settingsView,
                               const SettingsView::Settings& settings, GameView& gameView)
    : engine_(engine), _settingsView(settingsView), _settings(settings), _gameView(gameView) {}

void GameStateTitle::Initialize() {
  engine_.log.Info("_settingsView.isFirstView : {0}",
                   engine::Log::BoolText(_settingsView.isFirstView));
  // Not throttled, unlike the Twitter button: each click flips the panel, so a quick second click
  // closes it again.
  subscriptions_.Add(Clicks(*_settingsView.settingsButton).Subscribe([this](engine::Unit) {
    engine_.sound.Play(sounds::kButton);
    ToggleSettings();
  }));
  subscriptions_.Add(
      ThrottledClicks(engine_, *_settingsView.twitterButton, _settings.buttonIntervalTime)
          .Subscribe([this](engine::Unit) {
            engine_.sound.Play(sounds::kButton);
            _settingsView.OpenTwitter();
          }));
  if (engine_.platform.haptics != nullptr) engine_.platform.haptics->Initialize();
  subscriptions_.Add(Clicks(*_gameView.prevButton).Subscribe([this](engine::Unit) {
    engine_.sound.Play(sounds::kButton);
    // The pointer is tested at click time, not when wiring, because it is filled in after
    // construction. While it is null the click still sounds but selects nothing.
    if (_gameLevelManager != nullptr) _gameLevelManager->SetPrevSelectedLevel();
  }));
  subscriptions_.Add(Clicks(*_gameView.nextButton).Subscribe([this](engine::Unit) {
    engine_.sound.Play(sounds::kButton);
    if (_gameLevelManager != nullptr) _gameLevelManager->SetNextSelectedLevel();
  }));
  // The stats row is looked up by name and may be absent, in which case no handler is wired.
  if (engine::Button* stats = _settingsView.RowButton("statsButton")) {
    subscriptions_.Add(Clicks(*stats).Subscribe([this](engine::Unit) {
      engine_.sound.Play(sounds::kButton);
      ShowStats();
    }));
  }
  subscriptions_.Add(Clicks(*_settingsView.statsCloseButton).Subscribe([this](engine::Unit) {
    engine_.sound.Play(sounds::kButton);
    _settingsView.HideStats();
  }));
}

void GameStateTitle::ShowStats() {
  if (_gameLevelManager == nullptr) return;
  // Read afresh on each opening, so the panel reflects the rounds played since the last time.
  const PlayRecords::Stats stats = _gameLevelManager->Records().Read();
  // Pairs a count with the number of levels: 3 cleared out of a levelCount of 12 becomes "3 / 12".
  // Cleared levels and medals share that total; the other figures stand alone.
  auto ofAll = [&](int n) { return std::to_string(n) + " / " + std::to_string(stats.levelCount); };
  _settingsView.ShowStats({ofAll(stats.levelsCleared), ofAll(stats.medals),
                           std::to_string(stats.roundsPlayed), std::to_string(stats.sneezes),
                           PlayTimeText(stats.secondsPlayed)});
}

// The view's own flag decides the direction, so no second copy of the panel's state is kept here.
void GameStateTitle::ToggleSettings() {
  if (_settingsView.isFirstView) {
    _settingsView.SetSecondViewUI(true);
  } else {
    _settingsView.SetFirstViewUI(true);
  }
}

void GameStateTitle::EnterState() {
  engine_.bullets.ReleaseAll();
  engine_.sound.PlayMusic(sounds::kTitleMusic);
}

// The settings controls and level arrows belong to the title alone, so they are hidden before the
// next state is entered.
void GameStateTitle::ExitState() {
  _settingsView.ShowAllUI(false);
  _gameView.SetLevelButton(false);
}

// Ends the subscriptions whose handlers capture this, so no click can reach a destroyed state.
GameStateTitle::~GameStateTitle() { subscriptions_.Dispose(); }

}  // namespace quenby
