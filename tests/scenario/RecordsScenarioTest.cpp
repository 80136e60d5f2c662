// The records through the script, as a player's taps would make them: a clear's record
// and medal, the next level's round from the clear screen, the stats panel, and the
// preference file holding the new entries beside the two level entries.
#include <gtest/gtest.h>

#include "ScenarioHarness.h"
#include "support/LevelsCopy.h"

namespace quenby::testing {
namespace {

// Two short levels that fire nothing: each round ends in a clear after 2.1 s.
const char* kFirst = R"({ "levelName": "Sprout", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] })";
const char* kSecond = R"({ "levelName": "Breeze", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Cypress", "enemyDirection": "Left", "enemyPosition": "Position2",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] })";

TEST(RecordsScenario, AClearsRecordTheNextLevelAndTheStatsThroughTheScript) {
  // The order gives the indices: Sprout is level 0 and Breeze level 1. The medal entries and
  // selectedLevel below use them, and Breeze, being last, must offer no next level.
  LevelsCopy data({kFirst, kSecond});
  Scenario scenario;
  // The touch at 500 starts a round that ends near 2600, so the dump at 3000 finds it cleared. The
  // click at 3100 starts the second, which ends near 5200: 4000 falls inside it and 6500 after it.
  // Longer levels would need these times moved.
  const ScenarioRun run = scenario.Run(
      "500 down 360 1020\n600 up\n700 dump banner.json\n"
      "3000 dump cleared.json\n3100 click nextLevelButton\n"
      "4000 dump next.json\n6500 dump lastCleared.json\n6600 click backButton\n"
      "7600 click settingsButton\n7700 click statsButton\n7800 dump stats.json\n7900 quit\n",
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();

  const nlohmann::json& banner = run.Dump("banner.json");
  EXPECT_EQ(banner["widgets"]["levelBanner"]["shown"], true);
  EXPECT_EQ(banner["widgets"]["levelBannerName"]["text"], "Sprout");

  const nlohmann::json& cleared = run.Dump("cleared.json");
  EXPECT_EQ(cleared["gameState"], "GameStateCleared");
  EXPECT_EQ(cleared["widgets"]["clearedContinuesCount"]["text"], "0");
  EXPECT_EQ(cleared["widgets"]["clearedMedal"]["shown"], true);
  EXPECT_EQ(cleared["widgets"]["nextLevelButton"]["shown"], true);

  const nlohmann::json& next = run.Dump("next.json");
  EXPECT_EQ(next["gameState"], "GameStateGame") << "the next level's round did not start";
  EXPECT_EQ(next["selectedLevel"], 1);
  // One for the touch at 500 and one for the click on nextLevelButton.
  EXPECT_EQ(run.CountLines("Sound Touch"), 2u) << "the round starts as a touch would start it";

  const nlohmann::json& last = run.Dump("lastCleared.json");
  EXPECT_EQ(last["gameState"], "GameStateCleared");
  EXPECT_EQ(last["widgets"]["nextLevelButton"]["shown"], false) << "the last level has no next";

  const nlohmann::json& stats = run.Dump("stats.json");
  EXPECT_EQ(stats["widgets"]["statsPanel"]["shown"], true);
  EXPECT_EQ(stats["widgets"]["statsLevelsValue"]["text"], "2 / 2");
  EXPECT_EQ(stats["widgets"]["statsMedalsValue"]["text"], "2 / 2");
  EXPECT_EQ(stats["widgets"]["statsRoundsValue"]["text"], "2");
  EXPECT_EQ(stats["widgets"]["statsSneezesValue"]["text"], "0");
  // Two rounds of about 2.1 s make 4.2 s, shown in whole seconds as 0:04 and stored as 4.
  EXPECT_EQ(stats["widgets"]["statsTimeValue"]["text"], "0:04");

  const nlohmann::json prefs = run.PrefsJson();
  // A count of cleared levels, not an index: clearing levels 0 and 1 leaves 2, while selectedLevel
  // was 1 during the second round.
  EXPECT_EQ(prefs["ClearedLevel"]["value"], 2) << run.prefs;
  EXPECT_EQ(prefs["Medal0"]["value"], 1);
  EXPECT_EQ(prefs["Medal1"]["value"], 1);
  EXPECT_EQ(prefs["RoundsPlayed"]["value"], 2);
  EXPECT_EQ(prefs["SecondsPlayed"]["value"], 4);
}

}  // namespace
}  // namespace quenby::testing
