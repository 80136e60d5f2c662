// The check that painted words stay readable, on levels made to cross and not to: two
// words fanning out from either side of the field meet in the middle; words one after
// another from one plant, or a word and an aimed heart from it, never do.
#include <gtest/gtest.h>

#include "enemies/EnemySettingsReader.h"
#include "flow/PaintedWords.h"

namespace quenby {
namespace {

GameLevel::Enemy Plant(EnemyPosition slot, std::vector<std::pair<ShotType, float>> sequence) {
  GameLevel::Enemy e;
  e.enemyType = EnemyType::Cypress;
  e.enemyDirection = EnemyDirection::Center;
  e.enemyPosition = slot;
  for (const auto& [type, afterDelay] : sequence) {
    GameLevel::BulletSettings b;
    b.bulletType = type;
    b.bulletSpeed = 1.5f;
    b.afterDelay = afterDelay;
    e.bulletSettings.push_back(b);
  }
  return e;
}

TEST(PaintedWordsTest, WordsThatMeetAreFoundAndWordsInTurnAreNot) {
  engine::DataProblems problems;
  const auto settings = LoadEnemySettings(std::string(QUENBY_SOURCE_DIR) + "/data", problems);
  ASSERT_TRUE(problems.Empty()) << problems.ToString();
  struct Case {
    const char* what;
    std::vector<GameLevel::Enemy> plants;
    bool cross;
  };
  const Case cases[] = {
      {"LOVE from both top corners: the fans meet",
       {Plant(EnemyPosition::Position1, {{ShotType::PaintShot_Love, 6.0f}}),
        Plant(EnemyPosition::Position4, {{ShotType::PaintShot_Love, 6.0f}})},
       true},
      {"I LOVE YOU from one plant, a word at a time",
       {Plant(EnemyPosition::Position6, {{ShotType::PaintShot_I, 1.5f},
                                         {ShotType::PaintShot_Love, 2.2f},
                                         {ShotType::PaintShot_You, 3.0f}})},
       false},
      {"a word and then a heart aimed at the nose, from one plant",
       {Plant(EnemyPosition::Position2,
              {{ShotType::PaintShot_Stop, 2.5f}, {ShotType::PaintLockOnShot_HeartMark, 3.0f}})},
       false},
  };
  for (const Case& c : cases) {
    GameLevel::Settings level;
    level.levelSecoundLength = 12;
    level.enemies = c.plants;
    const auto found = FindWordCrossings(level, settings, {1.5f, -3.0f}, 12.0);
    EXPECT_EQ(!found.empty(), c.cross) << c.what << ": " << found.size() << " crossings";
    for (const WordCrossing& w : found) {
      EXPECT_NE(w.firstPlant, w.secondPlant) << c.what << ": " << w.first << " / " << w.second;
    }
  }
}

}  // namespace
}  // namespace quenby
