/*
 * Returns from the game over to the title when the black screen button is clicked. The click is
 * wired once at start-up and throttled by buttonIntervalTime, and RestartGame then resets the
 * level before it changes the state.
 */
#include "flow/GameStateGameOver.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "flow/ButtonClicks.h"
#include "flow/GameLevelManager.h"
#include "flow/GameStateManager.h"
#include "flow/GameStateTitle.h"
#include "ui/GameView.h"

namespace quenby {

GameStateGameOver::GameStateGameOver(engine::Engine& engine, GameStateManager& gameStateManager,
                                     GameStateTitle& gameStateTitle,
                                     GameLevelManager& gameLevelManager, GameView& gameView,
                                     const SettingsView::Settings& settings)
    : engine_(engine),
      _gameStateManager(gameStateManager),
      _gameStateTitle(gameStateTitle),
      _gameLevelManager(gameLevelManager),
      _gameView(gameView),
      _settings(settings) {}

void GameStateGameOver::Initialize() {
  subscriptions_.Add(
      ThrottledClicks(engine_, *_gameView.blackScreenButton, _settings.buttonIntervalTime)
          .Subscribe([this](engine::Unit) { RestartGame(); }));
}

void GameStateGameOver::RestartGame() {
  // The wiring stays active in every state, so a click outside the game over must not reset a
  // running round.
  if (_gameStateManager.CurrentState() != this) return;
  engine_.sound.Play(sounds::kButton);
  engine_.log.Info("Reset Game");
  // Comes before the state change, so the title is entered with the scene already back in order.
  _gameLevelManager.ResetGame();
  _gameStateManager.ChangeState(_gameStateTitle);
}

GameStateGameOver::~GameStateGameOver() { subscriptions_.Dispose(); }

}  // namespace quenby
