// The dead nose: entering it starts the sneeze sequence and plays the failure haptic.
#pragma once

#include "contracts/IState.h"

namespace quenby {

namespace engine {
class Engine;
}
class PlayerDead;

class PlayerStateDeath : public IState {
 public:
  PlayerStateDeath(engine::Engine& engine, PlayerDead& playerDead);

  void EnterState() override;
  void ExitState() override {}
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "PlayerStateDeath"; }

 private:
  engine::Engine& engine_;
  PlayerDead& _playerDead;
};

}  // namespace quenby
