// The shipped levels and templates: clean data, and every level, spawned the way a round
// starts, shoots for a few seconds without a single refusal or error, so no plant stands
// idle because its data cannot fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/EnemyFacade.h"
#include "enemies/EnemySettingsReader.h"
#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/ShotSpawnManager.h"
#include "engine/Engine.h"
#include "flow/GameLevelReader.h"
#include "flow/LevelValidation.h"

namespace quenby {
namespace {

const std::string kDataDir = std::string(QUENBY_SOURCE_DIR) + "/data";

TEST(ShippedLevels, LevelsAndTemplatesAreClean) {
  engine::DataProblems problems;
  const auto levels = LoadGameLevels(kDataDir + "/levels.json", problems);
  const auto settings = LoadEnemySettings(kDataDir, problems);
  ValidateLevels(levels, kDataDir + "/levels.json", settings, problems);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
  EXPECT_GE(levels.size(), 2u);
  EXPECT_EQ(settings.enemyPositions.size(), 10u) << "one anchor per slot";
  EXPECT_EQ(settings.enemyPrefabs.size(), 12u) << "4 kinds x 3 facings";
  for (const auto& mapping : settings.enemyPrefabs) {
    EXPECT_NE(mapping.Prefab.animator, nullptr) << mapping.Prefab.name << " has no animator";
  }
}

TEST(ShippedLevels, EveryPlantFiresItsWholeSequence) {
  engine::DataProblems problems;
  const auto levels = LoadGameLevels(kDataDir + "/levels.json", problems);
  const auto settings = LoadEnemySettings(kDataDir, problems);
  ASSERT_TRUE(problems.Empty()) << problems.ToString();

  for (size_t l = 0; l < levels.size(); ++l) {
    engine::Engine engine(engine::Platform{}, 11);
    engine.log.SetCapture(true);
    engine.Start();
    // A stand-in nose, so aimed and homing patterns have their target.
    engine.scene.CreateNode("Nose").SetTag("Player");
    engine.scene.Find("Nose")->SetWorldPosition({0.0f, -3.5f, 0.0f});

    EnemySpawnManager enemies(engine, EnemyFacade::Factory([&](EnemyType t, EnemyDirection d) {
                                return InstantiateEnemy(engine, settings, t, d);
                              }),
                              settings);
    ShotSpawnManager shots(
        ShotFacade::Factory([&](ShotType t) { return InstantiateShot(engine, settings, t); }));
    for (const GameLevel::Enemy& entry : levels[l].enemies) {
      EnemyFacade* enemy = enemies.Spawn(entry.enemyType, entry.enemyDirection);
      ASSERT_NE(enemy, nullptr) << "level " << l;
      for (const auto& bullet : entry.bulletSettings) {
        ShotFacade* shot = shots.Spawn(bullet.bulletType);
        ASSERT_NE(shot, nullptr) << "level " << l << " " << ToName(bullet.bulletType);
        enemy->SetShotPattern(*shot, bullet);
        enemy->SetInitialPosition(
            settings.enemyPositions[static_cast<size_t>(entry.enemyPosition)]);
      }
    }
    enemies.StartShots();
    size_t most = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
      engine.RunFrame({});
      most = std::max(most, engine.bullets.LiveCount());
    }
    EXPECT_GT(most, 0u) << "level " << l << " fired nothing";
    for (const std::string& line : engine.log.Captured()) {
      const bool complaint = line.rfind("Warning: ", 0) == 0 || line.rfind("Error: ", 0) == 0;
      EXPECT_FALSE(complaint) << "level " << l << " (" << levels[l].levelName << "): " << line;
    }
    RecordProperty("level" + std::to_string(l) + "MostBullets", static_cast<int>(most));
  }
}

}  // namespace
}  // namespace quenby
