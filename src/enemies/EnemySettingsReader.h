// Reads the enemy settings: plant templates, anchor slots and appear-shake values from
// data/enemies.json, shot-pattern templates from data/shots.json, and the animation
// controllers the plant templates name. Every problem names file, place and what.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemySpawnManager.h"
#include "enemies/ShotSpawnManager.h"
#include "engine/data/DataReader.h"

namespace quenby {

// The files LoadEnemySettings reads from the data folder.
inline constexpr const char* kEnemiesFile = "enemies.json";
inline constexpr const char* kShotsFile = "shots.json";

// Reads the root object of data/enemies.json (enemyPrefabs, enemyPositions and the four
// appearShake values; bulletPrefabs come from shots.json). Plant templates keep their
// animator path; LoadEnemySettings loads the controllers. True when no problem.
bool ReadSettings(engine::DataReader& reader, EnemySpawnManager::EnemySettings& out);
// Reads the root object of data/shots.json: {"shotPatterns": [{"Type": .., "pattern": ..}]}.
bool ReadShotPrefabs(engine::DataReader& reader,
                     std::vector<ShotSpawnManager::ShotPrefabMapping>& out);

// Loads dataDir/enemies.json, dataDir/shots.json and every animator file they name.
EnemySpawnManager::EnemySettings LoadEnemySettings(const std::string& dataDir,
                                                   engine::DataProblems& problems);

}  // namespace quenby
