// Whole rounds of the game, headless and scripted: the title on first launch, a clear, a
// death with its continue countdown, a continue through a rewarded video (watched, or not
// to be had), the settings panel, throttled buttons, the debug switch and saved progress
// across a restart. Checked on the log, the preference file, the analytics file and the
// script's dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "support/LevelsCopy.h"
#include "support/ScenarioLevels.h"

namespace quenby::testing {
namespace {

// Plays short scripted rounds on small hand-made level sets and checks what each run leaves in its
// log, saved preferences, analytics and JSON dumps. Scripts are text lines that start with a time
// in milliseconds; pieces are joined, sorted by InTimeOrder and handed to the fixture's Scenario.
// Tests about death first make a probe run to find when the countdown begins, then place their
// clicks and dumps relative to that moment. This needs the same input to reach the same state at
// the same time in both runs. Runs within one test share saved progress, so an earlier run decides
// where a later one starts.
const char* kSecondLevel = R"({ "levelName": "Breeze", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Cypress", "enemyDirection": "Left", "enemyPosition": "Position2",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] })";

using TestData = LevelsCopy;

// Script lines "T dump s<T>.json" every `step` ms over [from, to].
std::string DumpsEvery(int from, int to, int step) {
  std::string s;
  // Both ends are included when the span is a multiple of step: from 1500 to 1700 by 100 gives
  // s1500.json, s1600.json and s1700.json. Otherwise the last dump falls before `to`.
  for (int t = from; t <= to; t += step) {
    s += std::to_string(t) + " dump s" + std::to_string(t) + ".json\n";
  }
  return s;
}

// The script's lines in time order (pieces of a script are written separately; a line
// keeps its place among lines of the same time).
std::string InTimeOrder(const std::string& script) {
  std::vector<std::pair<long, std::string>> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    // stol reads the leading digits and stops at the space, so "2000 up" is keyed 2000 while the
    // whole line is kept. A non-empty line that doesn't start with a number makes stol throw, so
    // comment lines can't go through here.
    if (!line.empty()) lines.emplace_back(std::stol(line), line);
  }
  // The sort must be stable: at equal times the piece appended first acts first. With a prefix
  // line "2000 up" and a later "2000 dump s2000.json", the finger lifts before the dump is taken.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [time, line] : lines) out += line + "\n";
  return out;
}

// Has to build the same name that DumpsEvery writes into the script. If the two drift apart,
// FirstDumpIn finds no dumps and reports that the state was never reached.
std::string DumpName(int t) { return "s" + std::to_string(t) + ".json"; }

// The first dump time in [from, to] (step apart) whose game state is `state`.
std::optional<int> FirstDumpIn(const ScenarioRun& run, int from, int to, int step,
                               const std::string& state) {
  for (int t = from; t <= to; t += step) {
    // A dump that was never written, or one without a gameState, counts as no match, so a run that
    // ended early yields nullopt instead of failing here.
    auto it = run.dumps.find(DumpName(t));
    if (it != run.dumps.end() && it->second.value("gameState", "") == state) return t;
  }
  return std::nullopt;
}

const nlohmann::json& Widget(const nlohmann::json& dump, const std::string& name) {
  static const nlohmann::json missing = {{"shown", "missing"}};
  const auto& widgets = dump["widgets"];
  return widgets.contains(name) ? widgets[name] : missing;
}

// Google Test builds a new fixture for each test, so saved progress carries over between the runs
// of one test but not through this object from one test to another.
class FlowScenario : public ::testing::Test {
 protected:
  // The game time at which the countdown state was entered, found with dumps every 100 ms.
  int FindCountdownStart(const TestData& data, const std::string& prefix, int from, int to) {
    // The probe plays only the prefix plus dumps, and quits 100 ms after the end of the range.
    // Callers must reuse the same prefix and add their own input only after the returned time, or
    // the countdown may begin at another moment.
    const ScenarioRun probe = scenario_.Run(
        InTimeOrder(prefix + DumpsEvery(from, to, 100) + std::to_string(to + 100) + " quit\n"),
        ScenarioOptions().Data(data.Dir()));
    // The result is the first sample that shows the state, so the real entry lies up to 100 ms
    // earlier. An entry at 3140 ms gives 3200. Callers leave room for this in their timings.
    const std::optional<int> t0 = FirstDumpIn(probe, from, to, 100, "GameStateWaitForReplay");
    // ASSERT macros need a void function, so this one records the failure with EXPECT and falls
    // back to `from`; the caller's test goes on but is already marked as failed.
    EXPECT_TRUE(t0.has_value()) << "the nose never reached the countdown:\n" << probe.LogText();
    return t0.value_or(from);
  }

  Scenario scenario_;
};

TEST_F(FlowScenario, FirstLaunchShowsLevelZeroOnTheTitle) {
  TestData data({kQuietLevel, kSecondLevel});
  const ScenarioRun run =
      scenario_.Run("500 dump title.json\n600 quit\n", ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::optional<size_t> first = run.FindLine("GameState Changing state from");
  ASSERT_TRUE(first) << run.LogText();
  EXPECT_EQ(run.log[*first], "GameState Changing state from NULL to GameStateTitle");
  EXPECT_EQ(run.CountLines("GameState Changing state from NULL"), 1u);
  // The start-up hooks in binding order: the level manager (title display, then the
  // video service), the nose entering idle, the title state's wiring, the title last.
  const std::vector<std::string> startUp = {"currentLevel : 0", "Rewarded video SDK init finished",
                                            "Player Changing state from NULL to PlayerStateIdle",
                                            "_settingsView.isFirstView : True",
                                            "GameState Changing state from NULL to GameStateTitle"};
  std::optional<size_t> previous = 0;
  for (const std::string& line : startUp) {
    // Each search starts at the previous hit, so a line that appears only earlier in the log
    // counts as missing. That is how the order is checked, not just the presence.
    const std::optional<size_t> at = run.FindLine(line, *previous);
    ASSERT_TRUE(at) << "\"" << line << "\" missing or out of order:\n" << run.LogText();
    previous = at;
  }

  const nlohmann::json& d = run.Dump("title.json");
  EXPECT_EQ(d["gameState"], "GameStateTitle");
  EXPECT_EQ(d["saved"]["ClearedLevel"], 0);
  EXPECT_EQ(d["saved"]["SelectLevel"], 0);
  EXPECT_EQ(Widget(d, "currentLevelText")["text"], "0") << d["widgets"].dump();
  EXPECT_EQ(Widget(d, "nextLevelText")["text"], "1");
  EXPECT_EQ(Widget(d, "levelText")["text"], "Sprout");
  EXPECT_EQ(Widget(d, "prevButton")["interactable"], false);
  EXPECT_EQ(Widget(d, "nextButton")["interactable"], false) << "level 0 is the furthest";
  EXPECT_EQ(Widget(d, "settingsButton")["shown"], true);
  EXPECT_EQ(Widget(d, "twitterButton")["shown"], false);
  EXPECT_EQ(Widget(d, "countDownText")["shown"], false);
  EXPECT_EQ(d["isFirstView"], true);
}

TEST_F(FlowScenario, ClearingLevelZeroSavesReportsAndReturnsToTheNextLevel) {
  TestData data({kQuietLevel, kSecondLevel});
  // Round from 1.0 s: cleared at about 3.1 s; back pressed at 4.5 s.
  const ScenarioRun run = scenario_.Run(
      "1000 down 360 1020\n1300 up\n4000 dump cleared.json\n4500 click backButton\n"
      "5000 dump title.json\n5100 quit\n",
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::optional<size_t> cleared =
      run.FindLine("GameState Changing state from GameStateGame to GameStateCleared");
  ASSERT_TRUE(cleared) << run.LogText();
  // Searching from the clear onwards makes sure this is the return after the round, not some
  // earlier line.
  EXPECT_TRUE(
      run.FindLine("GameState Changing state from GameStateCleared to GameStateTitle", *cleared))
      << run.LogText();
  ASSERT_EQ(run.analytics.size(), 1u) << "analytics: " << nlohmann::json(run.analytics).dump();
  // The event carries the number after the clear: finishing level 0 reports 1, the same value that
  // is saved as ClearedLevel.
  EXPECT_EQ(run.analytics[0]["event"], "Clear Level 1");

  const nlohmann::json prefs = run.PrefsJson();
  EXPECT_NE(prefs.dump().find("\"ClearedLevel\""), std::string::npos) << run.prefs;
  const nlohmann::json& c = run.Dump("cleared.json");
  EXPECT_EQ(c["gameState"], "GameStateCleared");
  EXPECT_EQ(c["saved"]["ClearedLevel"], 1);
  EXPECT_EQ(c["saved"]["SelectLevel"], 1);
  EXPECT_EQ(Widget(c, "backButton")["shown"], true);
  EXPECT_EQ(Widget(c, "countDownText")["text"], "CLEAR!");

  const nlohmann::json& t = run.Dump("title.json");
  EXPECT_EQ(t["gameState"], "GameStateTitle");
  EXPECT_EQ(Widget(t, "currentLevelText")["text"], "1");
  EXPECT_EQ(Widget(t, "nextLevelText")["text"], "2");
  EXPECT_EQ(Widget(t, "prevButton")["interactable"], true);
  // Clearing level 0 unlocks level 1 and selects it, so the selection is again the furthest level
  // and there is nothing to step forward to, while stepping back is now possible.
  EXPECT_EQ(Widget(t, "nextButton")["interactable"], false);
  EXPECT_EQ(Widget(t, "levelText")["text"], "Breeze");
  EXPECT_EQ(Widget(t, "backButton")["shown"], false);
  EXPECT_EQ(t["enemies"].size(), 0u) << "the plants of the cleared round are gone";
  EXPECT_FLOAT_EQ(Widget(t, "progressBar")["value"].get<float>(), 0.0f);
}

TEST_F(FlowScenario, SavedProgressSurvivesARestart) {
  TestData data({kQuietLevel, kSecondLevel});
  // The run quits on the cleared screen without pressing backButton, so progress has to be stored
  // at the clear itself and not on the way back to the title.
  const ScenarioRun first =
      scenario_.Run("1000 down 360 1020\n1300 up\n4000 quit\n", ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const ScenarioRun second =
      scenario_.Run("300 dump again.json\n400 quit\n", ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const nlohmann::json& d = second.Dump("again.json");
  EXPECT_EQ(d["saved"]["ClearedLevel"], 1) << second.prefs;
  EXPECT_EQ(d["saved"]["SelectLevel"], 1);
  EXPECT_EQ(Widget(d, "currentLevelText")["text"], "1");
}

TEST_F(FlowScenario, DeathCountdownShowsNothingForASecondThenCountsDownToGameOver) {
  TestData data({kDeadlyLevel});
  const std::string touch = TouchAndHoldOnPlant(500);
  const int t0 = FindCountdownStart(data, touch, 1500, 8000);
  // Every 100 ms from the entry to two seconds past the end of the countdown (10 s).
  const ScenarioRun run = scenario_.Run(
      InTimeOrder(touch + DumpsEvery(t0, t0 + 12000, 100) + std::to_string(t0 + 12100) + " quit\n"),
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // Stops at t0 + 900 on purpose. The entry may be up to 100 ms before t0, so that dump is still
  // less than a second into the countdown, while one at t0 + 1000 could already show the first
  // number.
  for (int t = t0; t < t0 + 1000; t += 100) {
    const nlohmann::json& d = run.Dump(DumpName(t));
    EXPECT_EQ(Widget(d, "countDownText")["shown"], false) << "at " << t - t0 << " ms";
    EXPECT_EQ(Widget(d, "continueButton")["shown"], false) << "at " << t - t0 << " ms";
  }
  for (int second = 1; second <= 9; ++second) {
    // The extra 100 ms puts each dump safely past the change of number. For second = 3 the dump is
    // taken 3.1 to 3.2 s after the entry, and the text must be 10 - 3 = "7".
    const nlohmann::json& d = run.Dump(DumpName(t0 + second * 1000 + 100));
    EXPECT_EQ(Widget(d, "countDownText")["text"], std::to_string(10 - second))
        << second << " s into the countdown";
    EXPECT_EQ(Widget(d, "countDownText")["shown"], true);
    EXPECT_EQ(Widget(d, "skipButton")["shown"], true);
    EXPECT_EQ(d["gameState"], "GameStateWaitForReplay");
  }
  const nlohmann::json& over = run.Dump(DumpName(t0 + 10100));
  EXPECT_EQ(over["gameState"], "GameStateGameOver");
  EXPECT_EQ(Widget(over, "countDownText")["text"], "GAME\nOVER") << "0 is never left on screen";
  EXPECT_EQ(Widget(over, "continueButton")["shown"], false);
  EXPECT_EQ(Widget(over, "skipButton")["shown"], false);
  // The dumps run on to t0 + 12000, so this also shows that game over isn't entered a second time
  // in the two seconds after the countdown.
  EXPECT_EQ(run.CountLines("GameState Changing state from GameStateWaitForReplay to "
                           "GameStateGameOver"),
            1u);
}

TEST_F(FlowScenario, SkipEndsTheCountdownAndATapOnTheBlackScreenReturnsToTheTitle) {
  TestData data({kDeadlyLevel});
  const std::string touch = TouchAndHoldOnPlant(500) + "2000 up\n";
  const int t0 = FindCountdownStart(data, touch, 1500, 8000);
  std::ostringstream s;
  s << touch;
  // Sent after the first second, when the countdown is already visible; the same click is repeated
  // after the skip, where it must work. Only the state differs between the two.
  s << t0 + 1200 << " click blackScreen\n";  // during the countdown: nothing happens
  s << t0 + 1500 << " dump counting.json\n";
  s << t0 + 2000 << " click skipButton\n";
  s << t0 + 2100 << " dump over.json\n";
  s << t0 + 3000 << " click blackScreen\n";
  s << t0 + 3100 << " dump title.json\n";
  s << t0 + 3200 << " quit\n";
  const ScenarioRun run = scenario_.Run(InTimeOrder(s.str()), ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  EXPECT_EQ(run.Dump("counting.json")["gameState"], "GameStateWaitForReplay")
      << "a tap on the black screen during the countdown changed the state";
  const nlohmann::json& over = run.Dump("over.json");
  EXPECT_EQ(over["gameState"], "GameStateGameOver");
  EXPECT_EQ(Widget(over, "skipButton")["shown"], false);
  EXPECT_EQ(Widget(over, "countDownText")["text"], "GAME\nOVER");

  const nlohmann::json& title = run.Dump("title.json");
  EXPECT_EQ(title["gameState"], "GameStateTitle");
  EXPECT_EQ(title["playerState"], "PlayerStateIdle");
  EXPECT_EQ(title["isDead"], false);
  EXPECT_EQ(title["enemies"].size(), 0u);
  EXPECT_EQ(title["bullets"], 0) << "entering the title releases every bullet";
  EXPECT_EQ(title["face"]["shown"], true);
  EXPECT_EQ(Widget(title, "blackScreen")["shown"], false);
  EXPECT_EQ(Widget(title, "prevButton")["shown"], true);
  // One reset for the whole run: neither the start of the game nor the ignored tap may log one.
  EXPECT_EQ(run.CountLines("Reset Game"), 1u) << run.LogText();
  EXPECT_EQ(title["saved"]["ClearedLevel"], 0);
}

TEST_F(FlowScenario, WatchedVideoResumesTheSameRound) {
  TestData data({kDeadlyLevel});
  const std::string touch = TouchAndHoldOnPlant(500) + "2000 up\n";
  const int t0 = FindCountdownStart(data, touch, 1500, 8000);
  std::ostringstream s;
  s << touch;
  s << t0 + 1500 << " dump before.json\n";
  s << t0 + 1600 << " click continueButton\n";
  // Stands for the player finishing the video, 900 ms after asking for it. The round doesn't
  // restart by itself afterwards; it waits on the title for the touch below.
  s << t0 + 2500 << " ad reward\n";
  s << t0 + 2700 << " dump resumable.json\n";
  // Touch a free spot away from the plant: the round resumes, the nose survives a while.
  s << t0 + 3000 << " down 120 1150\n";
  s << t0 + 3050 << " dump resumed.json\n";
  s << t0 + 3100 << " quit\n";
  const ScenarioRun run = scenario_.Run(InTimeOrder(s.str()), ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::optional<size_t> replay =
      run.FindLine("GameState Changing state from GameStateWaitForReplay to GameStateReplay");
  ASSERT_TRUE(replay) << run.LogText();
  ASSERT_LT(*replay + 1, run.log.size());
  EXPECT_TRUE(
      run.FindLine("GameState Changing state from GameStateReplay to GameStateTitle", *replay))
      << run.LogText();

  const nlohmann::json& before = run.Dump("before.json");
  const nlohmann::json& resumable = run.Dump("resumable.json");
  EXPECT_EQ(resumable["gameState"], "GameStateTitle");
  // The state alone can't tell this title from an ordinary one; this flag marks that a stopped
  // round is waiting to be resumed.
  EXPECT_EQ(resumable["isRetryOrStartOver"], true);
  EXPECT_EQ(resumable["remainLengthSeconds"], before["remainLengthSeconds"]) << "time kept";
  EXPECT_EQ(Widget(resumable, "prevButton")["shown"], false) << "no level change before resuming";
  EXPECT_EQ(Widget(resumable, "progressBar")["value"], Widget(before, "progressBar")["value"]);

  const nlohmann::json& resumed = run.Dump("resumed.json");
  EXPECT_EQ(resumed["gameState"], "GameStateGame");
  // Must be an ASSERT, since the lines below index the first plant in both dumps.
  ASSERT_EQ(resumed["enemies"].size(), before["enemies"].size()) << "plants respawned";
  EXPECT_EQ(resumed["enemies"][0]["world"], before["enemies"][0]["world"]);
  EXPECT_EQ(before["enemies"][0]["Dancing"], true) << "the death stopped the plant";
  EXPECT_EQ(resumed["enemies"][0]["Dancing"], false) << "a resumed plant shoots at once";
  EXPECT_EQ(resumed["enemies"][0]["Idle"], true);
  EXPECT_EQ(Widget(resumed, "progressBar")["value"], Widget(before, "progressBar")["value"])
      << "the bar continues from where it stopped";
}

TEST_F(FlowScenario, ContinueWithoutAVideoFreezesTheCountdownAndSkipStillWorks) {
  TestData data({kDeadlyLevel});
  const std::string touch = "100 ad unavailable\n" + TouchAndHoldOnPlant(500) + "2000 up\n";
  const int t0 = FindCountdownStart(data, touch, 1500, 8000);
  std::ostringstream s;
  s << touch;
  // Pressed 2.5 to 2.6 s into the countdown, when the text is 10 - 2 = "8". Had the countdown kept
  // running, the second dump, 3 s after the first, would show "5".
  s << t0 + 2500 << " click continueButton\n";
  s << t0 + 2600 << " dump frozen1.json\n";
  s << t0 + 5600 << " dump frozen2.json\n";
  s << t0 + 5700 << " click skipButton\n";
  s << t0 + 5800 << " dump over.json\n";
  s << t0 + 5900 << " quit\n";
  const ScenarioRun run = scenario_.Run(InTimeOrder(s.str()), ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const nlohmann::json& f1 = run.Dump("frozen1.json");
  const nlohmann::json& f2 = run.Dump("frozen2.json");
  EXPECT_EQ(Widget(f1, "countDownText")["text"], "8");
  EXPECT_EQ(Widget(f2, "countDownText")["text"], "8") << "the countdown went on";
  EXPECT_EQ(f2["gameState"], "GameStateWaitForReplay");
  EXPECT_EQ(Widget(f2, "continueButton")["shown"], true);
  EXPECT_EQ(run.Dump("over.json")["gameState"], "GameStateGameOver");
}

TEST_F(FlowScenario, SettingsButtonOpensAndClosesThePanel) {
  TestData data({kQuietLevel});
  // The two presses are 300 ms apart, less than the 0.5 s interval of the throttled button in the
  // next test, yet both must count.
  const ScenarioRun run = scenario_.Run(
      "500 click settingsButton\n600 dump open.json\n800 click settingsButton\n"
      "900 dump closed.json\n1000 quit\n",
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json& open = run.Dump("open.json");
  EXPECT_EQ(open["isFirstView"], false);
  EXPECT_EQ(Widget(open, "twitterButton")["shown"], true);
  EXPECT_EQ(open["gameState"], "GameStateTitle") << "a button press started a round";
  const nlohmann::json& closed = run.Dump("closed.json");
  EXPECT_EQ(closed["isFirstView"], true);
  EXPECT_EQ(Widget(closed, "twitterButton")["shown"], false);
  EXPECT_EQ(Widget(closed, "settingsButton")["shown"], true);
}

TEST_F(FlowScenario, ThrottledButtonIgnoresPressesWithinTheInterval) {
  TestData data({kQuietLevel});
  // buttonIntervalTime is 0.5 s: the presses at 1.2 and 1.4 s count once, 1.8 s again.
  const ScenarioRun run = scenario_.Run(
      "500 click settingsButton\n1200 click twitterButton\n1400 click twitterButton\n"
      "1800 click twitterButton\n2000 quit\n",
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The presses at 1200 and 1800 count. Without throttling there would be three lines; if the
  // ignored press at 1400 restarted the interval, 1800 would come only 400 ms later and there
  // would be one.
  EXPECT_EQ(run.CountLines("https://social.orvane.example/orvane"), 2u) << run.LogText();
}

TEST_F(FlowScenario, LevelOneOnlyPlaysTheFirstLevelAndStoresLevelOne) {
  TestData data({kQuietLevel, kSecondLevel, kQuietLevel});
  // Two clears: level 0, then level 1 (its plant is a cypress).
  ASSERT_EQ(scenario_
                .Run("1000 down 360 1020\n1300 up\n4000 click backButton\n"
                     "5000 down 360 1020\n5300 up\n8000 quit\n",
                     ScenarioOptions().Data(data.Dir()))
                .exitCode,
            0);
  const ScenarioRun run = scenario_.Run(
      "300 dump start.json\n500 toggle levelOneOnly on\n1000 down 360 1020\n1300 up\n"
      "1500 dump round.json\n4000 dump cleared.json\n4100 quit\n",
      ScenarioOptions().Data(data.Dir()).Args({"--debug"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.Dump("start.json")["saved"]["ClearedLevel"], 2) << run.prefs;
  const nlohmann::json& round = run.Dump("round.json");
  ASSERT_EQ(round["enemies"].size(), 1u);
  EXPECT_EQ(round["enemies"][0]["type"], "Cedar") << "level 0's plant";
  EXPECT_LE(round["remainLengthSeconds"].get<int>(), 2000) << "level 0's length";
  const nlohmann::json& cleared = run.Dump("cleared.json");
  // The clear overwrites the saved 2 with 1: progress goes down here, it isn't kept at the highest
  // value reached.
  EXPECT_EQ(cleared["saved"]["ClearedLevel"], 1);
  EXPECT_EQ(cleared["saved"]["SelectLevel"], 1);
}

}  // namespace
}  // namespace quenby::testing
