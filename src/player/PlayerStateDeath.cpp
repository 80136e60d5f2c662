#include "player/PlayerStateDeath.h"

#include "engine/Engine.h"
#include "player/PlayerDead.h"

namespace quenby {

PlayerStateDeath::PlayerStateDeath(engine::Engine& engine, PlayerDead& playerDead)
    : engine_(engine), _playerDead(playerDead) {}

void PlayerStateDeath::EnterState() {
  _playerDead.Death();
  if (engine_.platform.haptics != nullptr) {
    engine_.platform.haptics->Play(engine::HapticKind::Failure);
  }
}

}  // namespace quenby
