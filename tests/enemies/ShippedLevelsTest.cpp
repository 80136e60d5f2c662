// The shipped levels and templates: clean data, and every level, spawned the way a round
// starts, shoots for a few seconds without a single refusal or error, so no plant stands
// idle because its data cannot fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "enemies/EnemyFacade.h"
#include "enemies/EnemySettingsReader.h"
#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/ShotSpawnManager.h"
#include "engine/Engine.h"
#include "flow/GameLevelReader.h"
#include "flow/LevelValidation.h"
#include "flow/PaintedWords.h"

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
                              }));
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

// A level set that leaves a pattern, a plant's art or an anchor unused has art and
// geometry no player ever meets, so the shipped levels use each at least once.
TEST(ShippedLevels, EveryPatternPlantAndAnchorIsUsed) {
  engine::DataProblems problems;
  const auto levels = LoadGameLevels(kDataDir + "/levels.json", problems);
  ASSERT_TRUE(problems.Empty()) << problems.ToString();
  std::set<ShotType> patterns;
  std::set<std::pair<EnemyType, EnemyDirection>> plants;
  std::set<EnemyPosition> anchors;
  for (const auto& level : levels) {
    for (const GameLevel::Enemy& entry : level.enemies) {
      plants.insert({entry.enemyType, entry.enemyDirection});
      anchors.insert(entry.enemyPosition);
      for (const auto& bullet : entry.bulletSettings) patterns.insert(bullet.bulletType);
    }
  }
  for (int t = 0; t < kShotTypeCount; ++t) {
    EXPECT_TRUE(patterns.count(static_cast<ShotType>(t))) << kShotTypeNames[t] << " unused";
  }
  EXPECT_EQ(plants.size(), static_cast<size_t>(kEnemyTypeCount * kEnemyDirectionCount));
  EXPECT_EQ(anchors.size(), static_cast<size_t>(EnemyPosition::Max)) << "an anchor is unused";
}

// Two painted words whose letters mix read as neither; a level's whole length is looked
// at, with the nose waiting where a round starts it.
TEST(ShippedLevels, PaintedWordsNeverCross) {
  engine::DataProblems problems;
  const auto levels = LoadGameLevels(kDataDir + "/levels.json", problems);
  const auto settings = LoadEnemySettings(kDataDir, problems);
  ASSERT_TRUE(problems.Empty()) << problems.ToString();
  for (size_t l = 0; l < levels.size(); ++l) {
    const auto found = FindWordCrossings(levels[l], settings, {0.0f, -3.5f},
                                         static_cast<double>(levels[l].levelSecoundLength));
    for (const WordCrossing& w : found) {
      ADD_FAILURE() << "level " << l + 1 << " (" << levels[l].levelName << "): " << w.first
                    << " of plant " << w.firstPlant << " crosses " << w.second << " of plant "
                    << w.secondPlant << " at " << w.seconds << " s";
    }
  }
}

}  // namespace
}  // namespace quenby
