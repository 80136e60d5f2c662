// The title phase: level select, the settings panel, waiting for the touch that starts
// a round. Entering it clears the field of every bullet still in flight.
#pragma once

#include "contracts/IState.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/SingleAssignmentDisposable.h"
#include "ui/SettingsView.h"

namespace quenby {

namespace engine {
class Engine;
}
class GameView;
class GameLevelManager;

class GameStateTitle : public IState {
 public:
  GameStateTitle(engine::Engine& engine, SettingsView& settingsView,
                 const SettingsView::Settings& settings, GameView& gameView);
  // Ends the button wiring and the timers it started.
  ~GameStateTitle();
  GameStateTitle(const GameStateTitle&) = delete;
  GameStateTitle& operator=(const GameStateTitle&) = delete;

  // Start-up hook: wires the settings, Twitter, level-select and stats buttons.
  void Initialize();

  void EnterState() override;
  void ExitState() override;
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "GameStateTitle"; }

  // Filled after construction (the level manager depends on the state machine).
  GameLevelManager* _gameLevelManager = nullptr;

 private:
  void ToggleSettings();
  // The stats panel opened with what the records hold now.
  void ShowStats();

  engine::Engine& engine_;
  SettingsView& _settingsView;
  const SettingsView::Settings& _settings;
  GameView& _gameView;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace quenby
