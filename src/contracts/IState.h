// The contract of one state of a state machine (the game's phases, the nose's
// behaviours). States are single objects compared by identity.
#pragma once

#include <string_view>

namespace quenby {

class IState {
 public:
  virtual ~IState() = default;
  // Once, when the state becomes current.
  virtual void EnterState() = 0;
  // Once, when another state replaces it.
  virtual void ExitState() = 0;
  // Every frame (1/60 s) while current.
  virtual void Update() = 0;
  // Every physics step (1/50 s) while current.
  virtual void FixedUpdate() = 0;
  // The class name shown in the change-of-state log line, e.g. "GameStateTitle".
  virtual std::string_view Name() const = 0;
};

}  // namespace quenby
