/*
 * Waits for the touch that ends the title screen and sends it to a link or into a round. Update
 * filters by game state, then touch phase, then touched object; whatever remains reaches
 * StartRound, which switches the nose's state machine and then the game's.
 */
#include "player/PlayerStateIdle.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "player/PlayerInputHandler.h"
#include "player/PlayerStateManager.h"
#include "player/PlayerStateMove.h"
#include "ui/SettingsView.h"

namespace quenby {

PlayerStateIdle::PlayerStateIdle(engine::Engine& engine, PlayerStateManager& playerStateManager,
                                 PlayerStateMove& playerStateMove, PlayerInputHandler& inputHandler,
                                 IStateManager& gameStateManager, IState& gameStateTitle,
                                 IState& gameStateGame, SettingsView& settingsView)
    : engine_(engine),
      _playerStateManager(playerStateManager),
      _playerStateMove(playerStateMove),
      _inputHandler(inputHandler),
      _gameStateManager(gameStateManager),
      _gameStateTitle(gameStateTitle),
      _gameStateGame(gameStateGame),
      _settingsView(settingsView) {}

void PlayerStateIdle::Update() {
  if (_gameStateManager.CurrentState() != &_gameStateTitle) return;
  // Only the opening phase of a press counts; a finger held on into TouchUpdate starts nothing.
  if (_inputHandler.touchInput != PlayerInputHandler::PlayerTouchInput::TouchStart) return;
  // No object under the finger, or one with another tag, falls through to the round.
  if (engine::Node* touched = _inputHandler.TouchObject()) {
    // The sibling products' links on the title screen open their page, not a round.
    if (touched->CompareTag("Vantle")) {
      _settingsView.OpenVantle();
      return;
    }
    if (touched->CompareTag("Skerrow")) {
      _settingsView.OpenSkerrow();
      return;
    }
  }
  StartRound();
}

void PlayerStateIdle::StartRound() {
  // Repeats Update's test because StartRound is public: a call outside the title state must not
  // replay the sound or restart the round.
  if (_gameStateManager.CurrentState() != &_gameStateTitle) return;
  engine_.sound.Play(sounds::kTouch);
  if (engine_.platform.haptics != nullptr) {
    engine_.platform.haptics->Play(engine::HapticKind::MediumImpact);
  }
  // The nose leaves the face before the round starts, so the round sees it moving.
  _playerStateManager.ChangeState(_playerStateMove);
  _gameStateManager.ChangeState(_gameStateGame);
}

}  // namespace quenby
