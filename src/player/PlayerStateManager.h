// The nose's state machine: idle on the face, following the finger, dead, cleared. It
// forwards every frame and physics step to the current state.
#pragma once

#include <cstdint>

#include "contracts/IStateManager.h"
#include "contracts/StateMachineCore.h"

namespace quenby {

// Names of the nose's behaviours. The nose's state machine works on the state objects
// themselves; these values only name them (for dumps and tools).
enum class PlayerStates : int { Idle = 0, Move = 1, Death = 2, Cleared = 3, None = 4 };

namespace engine {
class Engine;
}
class PlayerStateIdle;

class PlayerStateManager : public IStateManager {
 public:
  explicit PlayerStateManager(engine::Engine& engine);

  // Keeps the start state.
  void Construct(PlayerStateIdle& idleSate);
  // Start-up hook of the nose's container: enters the idle state.
  void Initialize();
  // Per-frame hook (1/60 s): the current state's Update.
  void Tick() { core_.Update(); }
  // Per-physics-step hook (1/50 s): the current state's FixedUpdate.
  void FixedTick() { core_.FixedUpdate(); }

  IState* CurrentState() const override { return core_.Current(); }
  // Logs "Player Changing state from {0} to {1}", exits the old, enters the new.
  void ChangeState(IState& state) override { core_.ChangeState(state); }

 private:
  StateMachineCore core_;
  PlayerStateIdle* _idleState = nullptr;
};

}  // namespace quenby
