// The player's pause of a running round. The pause button (and, with the player's "pause
// when I lift my finger" switch on, a lift of the finger) holds the game the way the app
// going to the background does: the clock, the plants, the bullets and the round's sound
// stand, nothing is caught up. The pause screen offers to go on or to give the round up for
// the title (as a game over would, without a continue offer). Going on waits for the
// finger on the screen and counts down with it there; the nose stays where it was, and a
// finger lifted during the count stops it until the finger is back.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/data/DataReader.h"
#include "engine/rx/CompositeDisposable.h"

namespace quenby {

namespace engine {
class Engine;
}
class GameLevelManager;
class GameStateManager;
class GameStateTitle;
class GameView;
class IState;
class PlayerInputHandler;
class PlayerSettings;
class PlayerSpawnManager;

class RoundPause {
 public:
  struct Settings {
    int32_t resumeCountDownSeconds = 0;  // the count before play goes on, e.g. 3
  };
  enum class Phase { Playing, Menu, WaitForFinger, CountDown };

  RoundPause(engine::Engine& engine, const Settings& settings, GameView& gameView,
             GameStateManager& gameStateManager, IState& gameStateGame,
             GameStateTitle& gameStateTitle, GameLevelManager& gameLevelManager,
             PlayerSpawnManager& playerSpawnManager, PlayerInputHandler& inputHandler,
             PlayerSettings& playerSettings);
  ~RoundPause();
  RoundPause(const RoundPause&) = delete;
  RoundPause& operator=(const RoundPause&) = delete;

  // Start-up hook: wires the pause, resume and title buttons.
  void Initialize();
  // Per-frame hook of a running game: the pause button shows while a round runs (the
  // nose alive); with the lift switch on, the finger leaving the screen pauses.
  void Tick();
  // Per-frame hook while the game is held: the wait for the finger and the count.
  void HeldTick();

  // The round stops where it is and the pause screen shows; only while a round runs.
  void Pause();
  // From the pause screen: waits for the finger, then counts down to play.
  void Resume();
  // From the pause screen: the round is given up and the title shows.
  void GiveUp();

  Phase CurrentPhase() const { return phase_; }
  // "Playing", "Menu", "WaitForFinger", "CountDown".
  static std::string_view PhaseName(Phase phase);
  // Whole seconds left of the count (0 outside it).
  int CountLeft() const;

 private:
  bool RoundRuns() const;
  bool FingerDown() const;
  void SetPhase(Phase phase);

  engine::Engine& engine_;
  const Settings& settings_;
  GameView& gameView_;
  GameStateManager& gameStateManager_;
  IState& gameStateGame_;
  GameStateTitle& gameStateTitle_;
  GameLevelManager& gameLevelManager_;
  PlayerSpawnManager& playerSpawnManager_;
  PlayerInputHandler& inputHandler_;
  PlayerSettings& playerSettings_;
  Phase phase_ = Phase::Playing;
  bool fingerWasDown_ = false;  // last running frame's finger, to see the lift
  int countFrames_ = 0;         // frames of the count so far
  engine::CompositeDisposable subscriptions_;
};

// Reads {"resumeCountDownSeconds": 3} (1..10); unknown fields are problems.
bool ReadSettings(engine::DataReader& reader, RoundPause::Settings& out);

}  // namespace quenby
