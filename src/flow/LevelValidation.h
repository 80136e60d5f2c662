// Cross-checks of the level list against the enemy settings, for --check-data and for
// start-up: what spawning relies on but a single file cannot tell.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemySpawnManager.h"
#include "engine/data/DataReader.h"
#include "flow/GameLevel.h"

namespace quenby {

// Adds a problem (file = levelsFile, place = JSON pointer of the level value) for: an
// empty level list; a negative length; an enemyPosition that is Max or has no anchor;
// a (type, direction) without exactly one enemy template; a bulletType without exactly
// one shot template.
void ValidateLevels(const std::vector<GameLevel::Settings>& levels, const std::string& levelsFile,
                    const EnemySpawnManager::EnemySettings& enemySettings,
                    engine::DataProblems& problems);

// Adds a problem for what a player would see go wrong though every value is in range: a
// plant that never fires (its template loops and no entry waits, so the sequence would spin
// in one frame; or every entry refuses to fire, e.g. bulletNum 0), and a pattern whose speed
// limit is no limit (see SpeedLimitProblem). Entries the spawn cannot make are left to
// ValidateLevels.
void CheckLevelsFire(const std::vector<GameLevel::Settings>& levels, const std::string& levelsFile,
                     const EnemySpawnManager::EnemySettings& enemySettings,
                     engine::DataProblems& problems);

// Adds a problem (place = the later plant's enemyPosition) for every two plants of one
// level whose drawn pictures (template size and pivot on their anchors) overlap: on screen
// they would read as one tangle. Entries the spawn cannot place are left to
// ValidateLevels.
void CheckPlantsApart(const std::vector<GameLevel::Settings>& levels, const std::string& levelsFile,
                      const EnemySpawnManager::EnemySettings& enemySettings,
                      engine::DataProblems& problems);

}  // namespace quenby
