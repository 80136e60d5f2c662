// The continue countdown after a death: a one-second countdown from countDownTimes with
// a continue (rewarded video) and a skip button; running out or skipping is game over.
#pragma once

#include <optional>

#include "contracts/IState.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/SingleAssignmentDisposable.h"
#include "flow/TimeCounter.h"
#include "ui/SettingsView.h"

namespace quenby {

namespace engine {
class Engine;
}
class AdManager;
class GameStateGameOver;
class GameStateManager;
class GameStateReplay;
class GameView;
class PlayRecords;

class GameStateWaitForReplay : public IState {
 public:
  GameStateWaitForReplay(engine::Engine& engine, const TimeCounter::Settings& timeCounterSettings,
                         GameView& gameView, GameStateManager& gameStateManager,
                         GameStateGameOver& gameStateGameOver, GameStateReplay& gameStateReplay,
                         AdManager& adManager, const SettingsView::Settings& settings);
  // Ends the button wiring and the timers it started.
  ~GameStateWaitForReplay();
  GameStateWaitForReplay(const GameStateWaitForReplay&) = delete;
  GameStateWaitForReplay& operator=(const GameStateWaitForReplay&) = delete;

  // Start-up hook: wires skip and continue, subscribes to the video's reward and failure.
  void Initialize();
  // Stops the countdown, shows the game-over text, changes to game over, hides continue.
  void GameOver();
  // Stops the countdown and changes to the replay state (a video paid out).
  void Replay();

  void EnterState() override;
  void ExitState() override {}
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "GameStateWaitForReplay"; }

  // Filled after construction: every entry is a sneeze the stats count.
  PlayRecords* playRecords = nullptr;

 private:
  void RequestContinue();
  void DisposeCountdown();

  engine::Engine& engine_;
  const TimeCounter::Settings& _timeCounterSettings;
  GameView& _gameView;
  GameStateManager& _gameStateManager;
  GameStateGameOver& _gameStateGameOver;
  GameStateReplay& _gameStateReplay;
  AdManager& _adManager;
  const SettingsView::Settings& _settings;
  // The running countdown; empty before the first entry.
  std::optional<engine::SingleAssignmentDisposable> _disposable;
  int count_ = 0;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace quenby
