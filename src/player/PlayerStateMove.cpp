#include "player/PlayerStateMove.h"

#include "player/PlayerInputHandler.h"
#include "player/PlayerMove.h"
#include "ui/PlayerSettings.h"

namespace quenby {

PlayerStateMove::PlayerStateMove(PlayerInputHandler& inputHandler,
                                 PlayerStateManager& playerStateManager, PlayerMove& playerMove,
                                 const PlayerSettings& switches)
    : _inputHandler(inputHandler),
      _playerStateManager(playerStateManager),
      _playerMove(playerMove),
      switches_(switches) {}

void PlayerStateMove::EnterState() { _playerMove.Initialize(); }

void PlayerStateMove::Update() {
  using Touch = PlayerInputHandler::PlayerTouchInput;
  const Touch touch = _inputHandler.touchInput;
  // With the finger up the nose stays put; the next press glides on from there.
  if (touch != Touch::TouchStart && touch != Touch::TouchUpdate) {
    _playerMove.Release();
    return;
  }
  // Taken up when a press begins, so a flip during a press never moves the nose.
  _playerMove.SetControl(switches_.IsOn("dragAnywhereSwitch") ? PlayerMove::Control::Drag
                                                              : PlayerMove::Control::Follow);
  _playerMove.Move(_inputHandler.InputWorldPosition());
}

}  // namespace quenby
