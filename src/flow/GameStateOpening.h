// A phase that nothing leads to yet; kept so the game's phase table is complete.
#pragma once

#include "contracts/IState.h"

namespace quenby {

class GameStateOpening : public IState {
 public:
  void EnterState() override {}
  void ExitState() override {}
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "GameStateOpening"; }
};

}  // namespace quenby
