// The change-of-state algorithm shared by the game's and the nose's state machines.
// Only the prefix of the log line differs: "GameState" or "Player".
//
//   StateMachineCore core(engine.log, "Player");
//   core.ChangeState(idle);   // "Player Changing state from NULL to PlayerStateIdle"
#pragma once

#include <string>

#include "contracts/IState.h"
#include "engine/core/Log.h"

namespace quenby {

class StateMachineCore {
 public:
  // prefix: first word of the log line, e.g. "GameState".
  StateMachineCore(engine::Log& log, std::string prefix);

  // The current state, nullptr until the first change.
  IState* Current() const { return current_; }

  // A change to the current state does nothing. Otherwise logs the change, exits the old
  // state, makes `state` current and enters it. Nothing runs after the enter, so a state
  // that changes again from inside EnterState leaves its own target current.
  void ChangeState(IState& state);

  // Forward to the current state, if there is one.
  void Update();
  void FixedUpdate();

 private:
  engine::Log& log_;
  std::string prefix_;
  IState* current_ = nullptr;
};

}  // namespace quenby
