/*
 * Delegates state changes to a core labelled "Player"; Construct must run before Initialize, which
 * otherwise does nothing and enters no state.
 */
#include "player/PlayerStateManager.h"

#include "engine/Engine.h"
#include "player/PlayerStateIdle.h"

namespace quenby {

PlayerStateManager::PlayerStateManager(engine::Engine& engine) : core_(engine.log, "Player") {}

void PlayerStateManager::Construct(PlayerStateIdle& idleSate) { _idleState = &idleSate; }

void PlayerStateManager::Initialize() {
  if (_idleState != nullptr) ChangeState(*_idleState);
}

}  // namespace quenby
