// The person-like player: a finger that speeds up and slows down and never jumps, a choice
// that steps out of the way of pollen it has seen and hardly moves when nothing comes, the
// middle mean of its runs, and whole levels played through the game's own input path,
// their recordings clearing in the game with as many continues.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "autoplay/PersonPlayer.h"
#include "autoplay/RecordingCheck.h"
#include "autoplay/Round.h"
#include "support/DataCopy.h"
#include "support/TempFolder.h"

namespace quenby::autoplay {
namespace {

TEST(PersonPlayerTest, TheFingerSpeedsUpAndSlowsDownButNeverJumps) {
  const PersonSettings s;
  PersonFinger finger{{100.0f, 1000.0f}, {}};
  const engine::Vec2 want{600.0f, 300.0f};
  engine::Vec2 lastVelocity = finger.velocity;
  float topSeen = 0.0f;
  for (int f = 0; f < 120; ++f) {
    const engine::Vec2 before = finger.at;
    finger.StepToward(want, s);
    const float speed = engine::Length(finger.velocity);
    topSeen = std::max(topSeen, speed);
    ASSERT_LE(speed, s.fingerTopSpeed * 1.0001f) << "frame " << f;
    ASSERT_LE(engine::Length(finger.velocity - lastVelocity),
              s.fingerAcceleration / 60.0f * 1.0001f)
        << "frame " << f << ": the finger's speed changed faster than a hand can";
    ASSERT_LE(engine::Length(finger.at - before), s.fingerTopSpeed / 60.0f * 1.0001f);
    lastVelocity = finger.velocity;
  }
  EXPECT_GT(topSeen, 0.9f * s.fingerTopSpeed) << "a long way: it got up to speed";
  EXPECT_LT(engine::Length(finger.at - want), 2.0f) << "and came to rest where it wanted";
  EXPECT_LT(engine::Length(finger.velocity), 20.0f);
}

TEST(PersonPlayerTest, MiddleMeanLeavesOutTheLuckiestAndUnluckiestQuarters) {
  const struct {
    std::vector<int> values;
    double expected;
  } cases[] = {
      {{}, 0.0},
      {{3}, 3.0},
      {{0, 0, 0, 9}, 0.0},                // one unlucky run of four does not count
      {{1, 2, 3, 4, 5, 6, 7, 100}, 4.5},  // 3, 4, 5, 6
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 20}, 5.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(MiddleMean(c.values), c.expected) << c.values.size() << " values";
  }
}

std::unique_ptr<Round> StartedRound(const std::string& data, int level) {
  std::string error;
  auto round = Round::Create({data, 1}, error);
  EXPECT_NE(round, nullptr) << error;
  if (round && !round->EnterLevel(level, error)) ADD_FAILURE() << error;
  return round;
}

TEST(PersonPlayerTest, ItStepsOutOfThePathOfPollenItSawAndHardlyMovesWhenNothingComes) {
  const auto round = StartedRound(QUENBY_DATA_DIR, 0);
  ASSERT_NE(round, nullptr);
  const PersonPlayer person(*round, PersonSettings{});
  const engine::Vec2 nose = round->Nose();
  const PersonFinger finger{round->WorldToCanvas(nose - round->MoveSettings().playerMargin), {}};
  // Nothing in flight: no reason to go far, only a step clear of the field's edge (the
  // nose rests on the face 0.73 units above the field's floor).
  const engine::Vec2 calm = person.Choose({}, 0, nose, finger, round->Steering());
  EXPECT_LE(engine::Length(calm - nose), 0.5f) << "moved to (" << calm.x << ", " << calm.y << ")";
  EXPECT_GE(calm.y, nose.y) << "nearer the edge it keeps away from";
  // A line of pollen coming straight down onto the nose, half a second away.
  std::vector<engine::BulletPool::Flight> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back({static_cast<uint64_t>(i + 1),
                    {nose.x, nose.y + 1.5f + 0.25f * static_cast<float>(i)},
                    {0.0f, -3.0f},
                    0.1f});
  }
  const engine::Vec2 away = person.Choose(seen, 0, nose, finger, round->Steering());
  EXPECT_GT(std::fabs(away.x - nose.x), 0.45f)
      << "stayed in the line's path, at (" << away.x << ", " << away.y << ")";
}

const char* kLevels = R"({"levels": [
  {"levelName": "Quiet", "levelSecoundLength": 3, "enemies": [
    {"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
     "bulletSettings": [{"bulletType": "CircleShot", "bulletNum": 0, "afterDelay": 1.0}]}]},
  {"levelName": "Tight Rings", "levelSecoundLength": 6, "enemies": [
    {"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
     "bulletSettings": [{"bulletType": "CircleShot", "bulletNum": 90, "bulletSpeed": 3.0,
                         "afterDelay": 0.5}]}]}
]})";

TEST(PersonPlayerTest, LevelsArePlayedThroughTheGameAndTheirRecordingsReplayThere) {
  testing::DataCopy data;
  data.Write("levels.json", kLevels);
  testing::TempFolder out;
  const std::string prefs = out.File("prefs");
  std::filesystem::create_directories(prefs);
  std::ofstream(prefs + "/prefs.json") << AllClearedPrefs(2);
  const std::string game = QUENBY_BINARY;
  for (const int level : {0, 1}) {
    PersonSettings settings;
    settings.recordPath = out.File("level" + std::to_string(level) + ".script");
    settings.recordHeader = "# person\n";
    std::string error;
    auto round = Round::Create({data.Dir(), 1}, error);
    ASSERT_NE(round, nullptr) << error;
    PersonPlayer person(*round, settings);
    const PersonResult r = person.Play(level);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.cleared);
    if (level == 0) {
      EXPECT_EQ(r.continues, 0) << "nothing fires in the quiet level";
      EXPECT_DOUBLE_EQ(r.firstHitShare, 1.0);
    } else {
      EXPECT_GT(r.continues, 0) << "rings too tight to slip through get any person";
      EXPECT_LT(r.firstHitShare, 1.0);
    }
    EXPECT_GT(r.sight.frames, 0);
    EXPECT_EQ(r.sight.fingerNear, 0) << "the finger never hides the nose";
    EXPECT_EQ(r.sight.covered, 0) << "no widget is drawn over the nose";
    const RecordingCheckResult checked = CheckRecording(game, data.Dir(), 1, settings.recordPath,
                                                        prefs + "/prefs.json", r.continues);
    EXPECT_TRUE(checked.ok) << "level " << level + 1 << ": " << checked.why;
  }
  // Several persons: their continues, one each, and the unhit one's field, which is there
  // only if it played the round through.
  const PersonSummary summary = PlayAsPerson(data.Dir(), 1, 1, 4, 2);
  EXPECT_TRUE(summary.error.empty()) << summary.error;
  ASSERT_EQ(summary.each.size(), 4u);
  for (int c : summary.each) EXPECT_GT(c, 0);
  EXPECT_GT(summary.field, 10.0) << "the field's threatened share over an unhit round";
}

}  // namespace
}  // namespace quenby::autoplay
