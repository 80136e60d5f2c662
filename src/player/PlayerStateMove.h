// The nose following the finger: off the face on entry, one step per frame while the
// finger is down, and still where it is while the finger is up.
#pragma once

#include "contracts/IState.h"

namespace quenby {

class PlayerInputHandler;
class PlayerMove;
class PlayerSettings;
class PlayerStateManager;

class PlayerStateMove : public IState {
 public:
  // `switches`: the player's "move by dragging anywhere" switch picks the control at each
  // new press.
  PlayerStateMove(PlayerInputHandler& inputHandler, PlayerStateManager& playerStateManager,
                  PlayerMove& playerMove, const PlayerSettings& switches);

  // The nose leaves the face, keeping its world position.
  void EnterState() override;
  void ExitState() override {}
  // A step toward the finger while it is down.
  void Update() override;
  void FixedUpdate() override {}
  std::string_view Name() const override { return "PlayerStateMove"; }

 private:
  PlayerInputHandler& _inputHandler;
  // Documented as held by the move state, though no step of it changes state.
  [[maybe_unused]] PlayerStateManager& _playerStateManager;
  PlayerMove& _playerMove;
  const PlayerSettings& switches_;
};

}  // namespace quenby
