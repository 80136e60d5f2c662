// The nose resting on the face. On the title screen a touch either opens a sibling
// product's page (a touch on its link) or starts the round.
#pragma once

#include "contracts/IState.h"
#include "contracts/IStateManager.h"

namespace quenby {

namespace engine {
class Engine;
}
class PlayerInputHandler;
class PlayerStateManager;
class PlayerStateMove;
class SettingsView;

class PlayerStateIdle : public IState {
 public:
  PlayerStateIdle(engine::Engine& engine, PlayerStateManager& playerStateManager,
                  PlayerStateMove& playerStateMove, PlayerInputHandler& inputHandler,
                  IStateManager& gameStateManager, IState& gameStateTitle, IState& gameStateGame,
                  SettingsView& settingsView);

  void EnterState() override {}
  void ExitState() override {}
  // The title-touch rule, every frame.
  void Update() override;
  // In the title state: the round starts (the touch's sound and haptic, the nose leaves
  // the face, the game to its round state), as a touch on the face starts it.
  void StartRound();
  void FixedUpdate() override {}
  std::string_view Name() const override { return "PlayerStateIdle"; }

 private:
  engine::Engine& engine_;
  PlayerStateManager& _playerStateManager;
  PlayerStateMove& _playerStateMove;
  PlayerInputHandler& _inputHandler;
  IStateManager& _gameStateManager;
  IState& _gameStateTitle;
  IState& _gameStateGame;
  SettingsView& _settingsView;
};

}  // namespace quenby
