// What --check-data asks of the authored layout beyond what a round needs to run: what a
// player sees and touches must not sit on top of each other. The plants of one level stand
// apart, and no sibling-product link's touch area reaches over the face, where a touch
// must start the round.
#pragma once

#include "engine/data/DataReader.h"
#include "flow/GameData.h"

namespace quenby {

// Adds a problem for every overlap found, naming the file and the JSON pointer of the
// level entry or widget to move.
void CheckScreenLayout(const GameData& data, engine::DataProblems& problems);

}  // namespace quenby
