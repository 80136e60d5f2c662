// The game's state machine and main loop: every frame and physics step it forwards to
// the current phase (title, round, continue countdown, game over, cleared, replay).
#pragma once

#include <cstdint>

#include "contracts/IStateManager.h"
#include "contracts/StateMachineCore.h"

namespace quenby {

// Names of the game's phases: the vocabulary of the game state table.
enum class GameStates : int32_t {
  Title = 0,
  Opening = 1,
  Game = 2,
  GameOver = 3,
  WaitForReplay = 4,
  Replay = 5,
  Cleared = 6,
  Ending = 7,
  None = 8,
};

namespace engine {
class Engine;
}
class GameStateTitle;

class GameStateManager : public IStateManager {
 public:
  explicit GameStateManager(engine::Engine& engine);

  // Keeps the start state; filled after construction because the title state depends,
  // through the level manager, on this machine.
  void Construct(GameStateTitle* titleSate);

  // Start-up hook: enters the title state.
  void Initialize();
  // Per-frame hook (1/60 s): the current state's Update.
  void Tick();
  // Per-physics-step hook (1/50 s): the current state's FixedUpdate.
  void FixedTick();

  IState* CurrentState() const override { return core_.Current(); }
  // Logs "GameState Changing state from {0} to {1}", exits the old, enters the new.
  void ChangeState(IState& state) override { core_.ChangeState(state); }

 private:
  StateMachineCore core_;
  GameStateTitle* _titleState = nullptr;
};

}  // namespace quenby
