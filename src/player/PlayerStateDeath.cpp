#include "player/PlayerStateDeath.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "player/PlayerDead.h"

namespace quenby {

PlayerStateDeath::PlayerStateDeath(engine::Engine& engine, PlayerDead& playerDead)
    : engine_(engine), _playerDead(playerDead) {}

void PlayerStateDeath::EnterState() {
  _playerDead.Death();
  engine_.sound.Play(sounds::kHit);
  // The round's music fades with the plants: the countdown ticks over quiet.
  engine_.sound.StopMusic();
  if (engine_.platform.haptics != nullptr) {
    engine_.platform.haptics->Play(engine::HapticKind::Failure);
  }
}

}  // namespace quenby
