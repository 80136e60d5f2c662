// Reads the authored level list (data/levels.json, {"levels": [ ... ]}). Every problem is
// reported with the file, the JSON pointer of the value and what is wrong; misspelt
// field names are rejected. Enumerators are written by name, their numbers also accepted.
#pragma once

#include <string>
#include <vector>

#include "engine/data/DataReader.h"
#include "flow/GameLevel.h"

namespace quenby {

// Reads one level object; fields left out keep the record's defaults except the
// required levelName, levelSecoundLength and enemies. True when no problem was found.
bool ReadSettings(engine::DataReader& reader, GameLevel::Settings& out);
// Reads one plant entry (enemyType, enemyDirection, enemyPosition required).
bool ReadEnemy(engine::DataReader& reader, GameLevel::Enemy& out);
// Reads one shot entry (bulletType required, the rest default as a fresh record).
bool ReadBulletSettings(engine::DataReader& reader, GameLevel::BulletSettings& out);

// Reads the whole file's root object {"levels": [...]}.
bool ReadGameLevels(engine::DataReader& root, std::vector<GameLevel::Settings>& out);

// Loads and reads the file at `path` (e.g. "data/levels.json"); problems are appended.
std::vector<GameLevel::Settings> LoadGameLevels(const std::string& path,
                                                engine::DataProblems& problems);

}  // namespace quenby
