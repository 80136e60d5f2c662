// Names of the nose's behaviours. The nose's state machine works on the state objects
// themselves; these values only name them (for dumps and tools).
#pragma once

namespace quenby {

enum class PlayerStates : int { Idle = 0, Move = 1, Death = 2, Cleared = 3, None = 4 };

}  // namespace quenby
