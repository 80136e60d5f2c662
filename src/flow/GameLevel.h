// The level records: a level's name and length and the plants that appear in it, each
// with the shot patterns it fires and their parameters. Plain authored data from
// data/levels.json; the level list's index is the level index everywhere.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/BulletSettings.h"
#include "enemies/EnemyDirection.h"
#include "enemies/EnemyPosition.h"
#include "enemies/EnemyType.h"
#include "enemies/EnumNames.h"
#include "enemies/ShotType.h"
#include "flow/IGameLevel.h"

namespace quenby {

class GameLevel : public IGameLevel {
 public:
  // Kind of level; authored only, nothing reads it.
  enum class LevelType : int32_t { CutScene = 0, Game = 1, None = 2 };

  // One shot pattern of a plant; the record belongs to the plants that fire it.
  using BulletSettings = quenby::BulletSettings;

  // One plant of a level.
  struct Enemy {
    EnemyType enemyType = EnemyType::Cedar;
    EnemyDirection enemyDirection = EnemyDirection::Center;
    EnemyPosition enemyPosition = EnemyPosition::Position1;  // index into the anchor list
    std::vector<BulletSettings> bulletSettings;              // attached in this order
  };

  // One level.
  struct Settings {
    LevelType levelType = LevelType::CutScene;  // authored only
    int32_t levelNumber = 0;                    // authored only
    std::string levelName;                      // shown on the title screen
    std::string levelWeather;                   // authored only
    int32_t levelSecoundLength = 0;             // whole seconds of a round, e.g. 30
    std::vector<Enemy> enemies;                 // spawned in this order
  };
};

inline constexpr int kLevelTypeCount = 3;
inline constexpr std::array<std::string_view, kLevelTypeCount> kLevelTypeNames = {"CutScene",
                                                                                  "Game", "None"};

// "Game" for LevelType::Game; "Unknown" outside the enumeration.
constexpr std::string_view ToName(GameLevel::LevelType v) {
  return NameAt(kLevelTypeNames, static_cast<int>(v));
}
constexpr std::optional<GameLevel::LevelType> LevelTypeFromName(std::string_view name) {
  return ValueNamed<GameLevel::LevelType>(kLevelTypeNames, name);
}

}  // namespace quenby
