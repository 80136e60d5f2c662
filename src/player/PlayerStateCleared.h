// The nose after a cleared level, doing nothing. No path of the game enters it today:
// after a clear the nose keeps following the finger until the next reset.
#pragma once

#include "contracts/IState.h"

namespace quenby {

class PlayerStateCleared : public IState {
 public:
  void EnterState() override {}
  void ExitState() override {}
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "PlayerStateCleared"; }
};

}  // namespace quenby
