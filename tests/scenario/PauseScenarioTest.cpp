// A round paused and resumed through the script, as a player's taps would: the dump's
// clock and pollen stand while paused and go on after the count; the lift switch kept
// across a restart; giving up for the title.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioHarness.h"
#include "support/LevelsCopy.h"

namespace quenby::testing {
namespace {

// The plant rings itself with pollen at the top of the field; the finger takes the nose
// to the lower left, where nothing reaches it for a few seconds.
const char* kRingLevel = R"({ "levelName": "Ring", "levelSecoundLength": 30, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 12, "bulletSpeed": 0.6,
                            "afterDelay": 0.7 } ] } ] })";

// The touch on the resting nose that starts the round, then the nose to the lower left.
const char* kStart = "500 down 360 1020\n516 move 300 1060\n532 move 220 1100\n548 move 120 1150\n";

TEST(PauseScenario, APausedRoundStandsInTheDumpAndGoesOnAfterTheCount) {
  LevelsCopy data({kRingLevel});
  Scenario scenario;
  const ScenarioRun run = scenario.Run(std::string(kStart) +
                                           "2500 dump running.json\n"
                                           "2600 up\n"
                                           "2700 click pauseButton\n"
                                           "2800 dump paused.json\n"
                                           "5800 dump stillPaused.json\n"
                                           "5900 click resumeButton\n"
                                           "6000 dump waiting.json\n"
                                           "7000 down 120 1150\n"
                                           "7100 dump counting.json\n"
                                           "10100 dump goneOn.json\n"
                                           "10200 quit\n",
                                       ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  const nlohmann::json& running = run.Dump("running.json");
  const nlohmann::json& paused = run.Dump("paused.json");
  const nlohmann::json& stillPaused = run.Dump("stillPaused.json");
  const nlohmann::json& waiting = run.Dump("waiting.json");
  const nlohmann::json& counting = run.Dump("counting.json");
  const nlohmann::json& goneOn = run.Dump("goneOn.json");

  EXPECT_EQ(running["pause"]["phase"], "Playing");
  EXPECT_EQ(running["widgets"]["pauseButton"]["shown"], true);
  ASSERT_GT(paused["bullets"].get<int>(), 0) << "no pollen in flight to watch";
  EXPECT_EQ(paused["pause"]["phase"], "Menu");
  EXPECT_EQ(paused["pause"]["held"], true);
  EXPECT_EQ(paused["widgets"]["resumeButton"]["shown"], true);
  EXPECT_EQ(paused["widgets"]["pauseButton"]["shown"], false);
  for (const nlohmann::json* later : {&stillPaused, &waiting, &counting}) {
    EXPECT_EQ((*later)["timeMs"], paused["timeMs"]) << "the game clock ran while paused";
    EXPECT_EQ((*later)["bulletList"], paused["bulletList"]) << "pollen flew while paused";
    EXPECT_EQ((*later)["remainLengthSeconds"], paused["remainLengthSeconds"]);
    EXPECT_EQ((*later)["nose"], paused["nose"]);
    EXPECT_EQ((*later)["gameState"], "GameStateGame");
  }
  EXPECT_EQ(waiting["pause"]["phase"], "WaitForFinger");
  EXPECT_EQ(waiting["widgets"]["resumeHint"]["shown"], true);
  EXPECT_EQ(counting["pause"]["phase"], "CountDown");
  EXPECT_EQ(counting["widgets"]["resumeCountText"]["text"], "3");

  EXPECT_EQ(goneOn["pause"]["phase"], "Playing");
  EXPECT_EQ(goneOn["pause"]["held"], false);
  // 3 s of count from 7.0 s of the script, then about 0.1 s of play: the clock took up
  // where it stood, nothing of the 7.3 s away caught up.
  const int ran = goneOn["timeMs"].get<int>() - paused["timeMs"].get<int>();
  EXPECT_GE(ran, 50) << "the round did not go on";
  EXPECT_LE(ran, 150) << "the time away was played";
  EXPECT_LT(goneOn["remainLengthSeconds"].get<int>(), paused["remainLengthSeconds"].get<int>());
  EXPECT_NE(goneOn["bulletList"], paused["bulletList"]) << "the pollen flies again";

  EXPECT_TRUE(run.HasLine("Round paused"));
  EXPECT_TRUE(run.HasLine("Round resumed"));
  EXPECT_EQ(run.CountLines("Sound CountDown"), 3u) << "3, 2, 1";
  EXPECT_TRUE(run.HasLine("Music Pause"));
  EXPECT_EQ(run.CountLines("GameState Changing state"), 2u) << "a pause changes no game state";
}

TEST(PauseScenario, TheLiftSwitchIsKeptAndGivingUpReturnsToTheTitle) {
  LevelsCopy data({kRingLevel});
  Scenario scenario;
  const ScenarioRun first = scenario.Run(
      "100 dump fresh.json\n300 click settingsButton\n500 toggle pauseOnLiftSwitch on\n"
      "700 click settingsButton\n800 quit\n",
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.Dump("fresh.json")["widgets"]["pauseOnLiftSwitch"]["isOn"], false)
      << "the switch starts off";
  EXPECT_EQ(first.PrefsJson()["PauseOnLiftOn"]["value"], 1) << first.prefs;

  const ScenarioRun second = scenario.Run(std::string(kStart) +
                                              "1500 up\n1600 dump lifted.json\n"
                                              "1700 click pauseTitleButton\n"
                                              "1800 dump title.json\n1900 quit\n",
                                          ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(second.exitCode, 0) << second.err << second.LogText();
  const nlohmann::json& lifted = second.Dump("lifted.json");
  EXPECT_EQ(lifted["pause"]["phase"], "Menu") << "the lift did not pause the round";
  EXPECT_EQ(lifted["widgets"]["pauseOnLiftSwitch"]["isOn"], true);
  const nlohmann::json& title = second.Dump("title.json");
  EXPECT_EQ(title["gameState"], "GameStateTitle");
  EXPECT_EQ(title["pause"]["held"], false);
  EXPECT_EQ(title["bullets"], 0);
  EXPECT_EQ(title["enemies"].size(), 0u);
  EXPECT_EQ(title["widgets"]["continueButton"]["shown"], false);
  EXPECT_EQ(title["saved"]["ClearedLevel"], 0);
  EXPECT_TRUE(second.HasLine("Round given up"));
  EXPECT_TRUE(second.HasLine("GameState Changing state from GameStateGame to GameStateTitle"));
}

}  // namespace
}  // namespace quenby::testing
