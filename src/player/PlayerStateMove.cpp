#include "player/PlayerStateMove.h"

#include "player/PlayerInputHandler.h"
#include "player/PlayerMove.h"

namespace quenby {

PlayerStateMove::PlayerStateMove(PlayerInputHandler& inputHandler,
                                 PlayerStateManager& playerStateManager, PlayerMove& playerMove)
    : _inputHandler(inputHandler),
      _playerStateManager(playerStateManager),
      _playerMove(playerMove) {}

void PlayerStateMove::EnterState() { _playerMove.Initialize(); }

void PlayerStateMove::Update() {
  using Touch = PlayerInputHandler::PlayerTouchInput;
  const Touch touch = _inputHandler.touchInput;
  // With the finger up the nose stays put; the next press glides on from there.
  if (touch != Touch::TouchStart && touch != Touch::TouchUpdate) {
    _playerMove.Release();
    return;
  }
  _playerMove.Move(_inputHandler.InputWorldPosition());
}

}  // namespace quenby
