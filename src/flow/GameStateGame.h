// A round being played: entering it starts (or resumes) the round.
#pragma once

#include "contracts/IState.h"

namespace quenby {

class GameLevelManager;

class GameStateGame : public IState {
 public:
  explicit GameStateGame(GameLevelManager& gameLevelManager)
      : _gameLevelManager(gameLevelManager) {}

  void EnterState() override;
  void ExitState() override {}
  void Update() override {}
  void FixedUpdate() override {}
  std::string_view Name() const override { return "GameStateGame"; }

 private:
  GameLevelManager& _gameLevelManager;
};

}  // namespace quenby
