// The round is lost: the game-over text shows until a tap on the dark overlay resets the
// round and returns to the title.
#pragma once

#include "contracts/IState.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/SettingsView.h"

namespace quenby {

namespace engine {
class Engine;
}
class GameLevelManager;
class GameStateManager;
class GameStateTitle;
class GameView;

class GameStateGameOver : public IState {
 public:
  GameStateGameOver(engine::Engine& engine, GameStateManager& gameStateManager,
                    GameStateTitle& gameStateTitle, GameLevelManager& gameLevelManager,
                    GameView& gameView, const SettingsView::Settings& settings);
  // Ends the button wiring and the timers it started.
  ~GameStateGameOver();
  GameStateGameOver(const GameStateGameOver&) = delete;
  GameStateGameOver& operator=(const GameStateGameOver&) = delete;

  // Start-up hook: wires the black screen's tap (throttled).
  void Initialize();
  // Only while this state is current: "Reset Game", reset the round, back to the title.
  void RestartGame();

  void EnterState() override {}
  void ExitState() override {}
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "GameStateGameOver"; }

 private:
  engine::Engine& engine_;
  GameStateManager& _gameStateManager;
  GameStateTitle& _gameStateTitle;
  GameLevelManager& _gameLevelManager;
  GameView& _gameView;
  const SettingsView::Settings& _settings;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace quenby
