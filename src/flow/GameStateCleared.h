// The level is cleared: the cleared text, the round's record and particles show; back
// returns to the title with the next level selected, next level starts that level's round
// at once, review opens the game's store page.
#pragma once

#include "contracts/IState.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/GameView.h"
#include "ui/SettingsView.h"

namespace quenby {

namespace engine {
class Engine;
}
class GameLevelManager;
class GameStateManager;
class GameStateTitle;

class GameStateCleared : public IState {
 public:
  GameStateCleared(engine::Engine& engine, GameStateManager& gameStateManager,
                   GameStateTitle& gameStateTitle, GameView& gameView,
                   const SettingsView::Settings& settings,
                   const GameView::Settings& gameViewSettings);
  // Ends the button wiring and the timers it started.
  ~GameStateCleared();
  GameStateCleared(const GameStateCleared&) = delete;
  GameStateCleared& operator=(const GameStateCleared&) = delete;

  // Start-up hook: wires the back, next-level and review buttons (all throttled).
  void Initialize();
  // Only while this state is current: the scene back in order, then the title.
  void NextGame();
  // Only while this state is current: as NextGame, then the next level's round starts
  // once the face is back, without a touch.
  void PlayNextLevel();
  // Opens the game's store page (quenbyAndroidURL); the state does not change.
  void OpenQuenby();

  void EnterState() override;
  void ExitState() override {}
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "GameStateCleared"; }

  // Filled after construction (the level manager changes to this state).
  GameLevelManager* _gameLevelManager = nullptr;

 private:
  engine::Engine& engine_;
  GameStateManager& _gameStateManager;
  GameStateTitle& _gameStateTitle;
  GameView& _gameView;
  const SettingsView::Settings& _settings;
  const GameView::Settings& _gameViewSettings;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace quenby
