/*
 * Keeps no round data itself; StartGame decides between fresh and resumed.
 */
#include "flow/GameStateGame.h"

#include "flow/GameLevelManager.h"

namespace quenby {

void GameStateGame::EnterState() { _gameLevelManager.StartGame(); }

}  // namespace quenby
