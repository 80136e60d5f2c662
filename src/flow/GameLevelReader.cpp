/*
 * Turns the level file into level records, from the top down: LoadGameLevels opens it,
 * ReadGameLevels walks the levels, ReadSettings reads one level, ReadEnemy one plant and
 * ReadBulletSettings one shot pattern. Each reader compares the problem count before and after its
 * own work and returns true when nothing was added. Reading goes on past a bad field, so one load
 * can report several mistakes.
 */
#include "flow/GameLevelReader.h"

#include "engine/data/DataBounds.h"

namespace quenby {

bool ReadBulletSettings(engine::DataReader& r, GameLevel::BulletSettings& out) {
  const size_t before = r.Problems().Count();
  if (!r.RequireObject()) return false;
  r.ReadEnum("bulletType", out.bulletType, kShotTypeNames);
  engine::ReadShotTuning(r, out);
  r.ReadOptionalInRange("afterDelay", out.afterDelay, 0.0f, engine::bounds::kSeconds);
  // Comes after all the reads, since a field counts as known only once it has been asked for.
  r.RejectUnknownFields();
  return r.Problems().Count() == before;
}

bool ReadEnemy(engine::DataReader& r, GameLevel::Enemy& out) {
  const size_t before = r.Problems().Count();
  if (!r.RequireObject()) return false;
  r.ReadEnum("enemyType", out.enemyType, kEnemyTypeNames);
  r.ReadEnum("enemyDirection", out.enemyDirection, kEnemyDirectionNames);
  r.ReadEnum("enemyPosition", out.enemyPosition, kEnemyPositionNames);
  r.ReadList(
      "bulletSettings",
      [&](engine::DataReader b) {
        GameLevel::BulletSettings settings;
        // The result is not needed here: the pattern is added even when a field was bad, so the
        // list keeps the order of the data.
        ReadBulletSettings(b, settings);
        out.bulletSettings.push_back(settings);
      },
      /*optional=*/true, engine::bounds::kPatternsPerPlant);
  r.RejectUnknownFields();
  return r.Problems().Count() == before;
}

bool ReadSettings(engine::DataReader& r, GameLevel::Settings& out) {
  const size_t before = r.Problems().Count();
  if (!r.RequireObject()) return false;
  r.ReadEnum("levelType", out.levelType, kLevelTypeNames, /*optional=*/true);
  r.ReadOptional("levelNumber", out.levelNumber);
  r.Read("levelName", out.levelName);
  r.ReadOptional("levelWeather", out.levelWeather);
  // Counted in milliseconds when a round starts: the bound keeps x1000 within 32 bits.
  int seconds = 0;
  if (r.Read("levelSecoundLength", seconds)) {
    if (seconds < 0 || seconds > engine::bounds::kLevelSeconds) {
      r.FieldProblem("levelSecoundLength",
                     std::string(seconds < 0 ? "a round lasts 0 seconds or more"
                                             : "a round lasts at most " +
                                                   std::to_string(engine::bounds::kLevelSeconds) +
                                                   " seconds") +
                         ", found " + std::to_string(seconds));
    } else {
      // A length out of range is reported and never stored: -1 leaves the record at its default of
      // 0.
      out.levelSecoundLength = seconds;
    }
  }
  r.ReadList(
      "enemies",
      [&](engine::DataReader e) {
        GameLevel::Enemy enemy;
        ReadEnemy(e, enemy);
        out.enemies.push_back(std::move(enemy));
      },
      /*optional=*/false, engine::bounds::kPlantsPerLevel);
  r.RejectUnknownFields();
  return r.Problems().Count() == before;
}

bool ReadGameLevels(engine::DataReader& root, std::vector<GameLevel::Settings>& out) {
  const size_t before = root.Problems().Count();
  if (!root.RequireObject()) return false;
  root.ReadList("levels", [&](engine::DataReader l) {
    GameLevel::Settings level;
    // A faulty level still takes its place in the list; dropping it would shift the index of every
    // level after it, and saved progress refers to that index.
    ReadSettings(l, level);
    out.push_back(std::move(level));
  });
  root.RejectUnknownFields();
  return root.Problems().Count() == before;
}

std::vector<GameLevel::Settings> LoadGameLevels(const std::string& path,
                                                engine::DataProblems& problems) {
  std::vector<GameLevel::Settings> levels;
  engine::ReadDataFile(path, problems,
                       [&](engine::DataReader& root) { return ReadGameLevels(root, levels); });
  // May hold faulty or few levels after a failed read, so callers must judge by the problem list,
  // not by this result.
  return levels;
}

}  // namespace quenby
