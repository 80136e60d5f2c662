// The contract of a state machine: which state is current, and the change to another.
#pragma once

#include "contracts/IState.h"

namespace quenby {

class IStateManager {
 public:
  virtual ~IStateManager() = default;
  // The current state, nullptr before the first change.
  virtual IState* CurrentState() const = 0;
  // Switches to `state` (a change to the current state is ignored).
  virtual void ChangeState(IState& state) = 0;
};

}  // namespace quenby
