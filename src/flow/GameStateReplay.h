// Passes straight through after a watched video: keeps the round and goes back to the
// title, where the next touch resumes it.
#pragma once

#include "contracts/IState.h"

namespace quenby {

class GameLevelManager;
class GameStateManager;
class GameStateTitle;

class GameStateReplay : public IState {
 public:
  GameStateReplay(GameLevelManager& gameLevelManager, GameStateManager& gameStateManager,
                  GameStateTitle& gameStateTitle)
      : _gameLevelManager(gameLevelManager),
        _gameStateManager(gameStateManager),
        _gameStateTitle(gameStateTitle) {}

  void EnterState() override;
  void ExitState() override {}
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "GameStateReplay"; }

 private:
  GameLevelManager& _gameLevelManager;
  GameStateManager& _gameStateManager;
  GameStateTitle& _gameStateTitle;
};

}  // namespace quenby
