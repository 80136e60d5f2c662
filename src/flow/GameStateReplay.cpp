/*
 * Entering this state continues the level first, then immediately hands control to the title
 * state.
 */
#include "flow/GameStateReplay.h"

#include "flow/GameLevelManager.h"
#include "flow/GameStateManager.h"
#include "flow/GameStateTitle.h"

namespace quenby {

void GameStateReplay::EnterState() {
  _gameLevelManager.ContinueGame();
  _gameStateManager.ChangeState(_gameStateTitle);
}

}  // namespace quenby
