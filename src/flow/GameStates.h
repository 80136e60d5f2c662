// Names of the game's phases: the vocabulary of the game state table.
#pragma once

#include <cstdint>

namespace quenby {

enum class GameStates : int32_t {
  Title = 0,
  Opening = 1,
  Game = 2,
  GameOver = 3,
  WaitForReplay = 4,
  Replay = 5,
  Cleared = 6,
  Ending = 7,
  None = 8,
};

}  // namespace quenby
