/*
 * Runs the real game binary through Scenario and checks how it starts, how it ends and what it
 * says on the way. The tests compare exit codes, log lines, both output streams and the files left
 * behind. They see 0 for a normal end, 1 for data the game cannot use, 2 for arguments, scripts or
 * paths it rejects, and 3 for a script line that fails during the run. Each test makes its own
 * Scenario, but several runs inside a test may share one and with it the preference folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "scenario/ScenarioHarness.h"
#include "support/DataCopy.h"
#include "support/PngPicture.h"

namespace quenby::testing {
namespace {

namespace fs = std::filesystem;

TEST(StartupTest, TheGameStartsOnTheTitle) {
  Scenario s;
  // With no script to end it, the run would go on for ten seconds; --seconds stops it after one.
  const ScenarioRun run = s.Run("", ScenarioOptions().Seconds(1).NoScript());
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  const auto first = run.FindLine("GameState Changing state from");
  // Fatal, because the index is dereferenced on the next line.
  ASSERT_TRUE(first.has_value()) << run.LogText();
  // The whole line is compared, so starting in another state, or passing through one before the
  // title, fails.
  EXPECT_EQ(run.log[*first], "GameState Changing state from NULL to GameStateTitle");
}

TEST(StartupTest, ScreenshotAndDumpLandInTheWorkingFolder) {
  Scenario s;
  const ScenarioRun run = s.Run("500 screenshot title.png\n500 dump title.json\n600 quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  // Fatal, because the first element is used below. The harness lists only screenshots whose file
  // exists, looking up relative names in the working folder.
  ASSERT_EQ(run.screenshots.size(), 1u) << run.LogText();
  const PngPicture shot(run.screenshots[0].string());
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  EXPECT_EQ(shot.width, 720);
  EXPECT_EQ(shot.height, 1280);
  // value() falls back to "" if the key is missing, which fails the comparison instead of
  // throwing.
  EXPECT_EQ(run.Dump("title.json").value("gameState", ""), "GameStateTitle");
}

TEST(StartupTest, TheSameSeedAndScriptGiveTheSameLog) {
  // Two scenarios, so that the second run does not start from preferences the first one saved.
  Scenario a, b;
  const std::string script =
      "300 down 360 900\n400 move 300 700\n900 up\n1400 screenshot same.png\n1500 quit\n";
  const ScenarioRun first = a.Run(script, ScenarioOptions().Seed(42));
  const ScenarioRun second = b.Run(script, ScenarioOptions().Seed(42));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The preference folder differs between the two runs; every other line must match.
  auto withoutPaths = [](std::vector<std::string> lines, const fs::path& prefs) {
    for (auto& line : lines) {
      // Cuts the line from the folder's path to its end; the text in front of the path is still
      // compared.
      if (auto at = line.find(prefs.string()); at != std::string::npos) line.erase(at);
    }
    return lines;
  };
  // Comparing whole vectors also checks the number and the order of the lines.
  EXPECT_EQ(withoutPaths(first.log, a.PrefsDir()), withoutPaths(second.log, b.PrefsDir()));
  ASSERT_EQ(first.screenshots.size(), 1u);
  ASSERT_EQ(second.screenshots.size(), 1u);
  // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of the failure message.
  EXPECT_TRUE(ReadFileText(first.screenshots[0]) == ReadFileText(second.screenshots[0]))
      << "the same frame gave different PNG bytes";
}

TEST(StartupTest, EscapeEndsTheRunAfterThatFrame) {
  Scenario s;
  // The dump at 3000 ms is a probe: it would be written if the run went on after the key at 200
  // ms.
  const ScenarioRun run = s.Run("200 key escape\n3000 dump late.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  EXPECT_TRUE(run.HasLine("Application quit requested")) << run.LogText();
  EXPECT_FALSE(run.dumps.count("late.json")) << "the run went on after escape";
}

TEST(StartupTest, AHeadlessRunStopsByItselfWhenNothingElseEndsIt) {
  struct Case {
    const char* what;
    std::string script;
    ScenarioOptions options;
    const char* ending;
  };
  // The frame counts follow from 60 frames a second. The last event at 200 ms plus one second
  // gives 1200 ms, or 72 frames; 0.5 s gives 30. Seven frames last 116.67 ms, which is logged as
  // 116, and the event at 5000 ms does not keep that run alive after its quit.
  const Case cases[] = {
      {"one second after the last event", "200 move 10 10\n", ScenarioOptions(),
       "Run ended after 72 frames (1200 ms)"},
      {"at --seconds", "200 move 10 10\n", ScenarioOptions().Seconds(0.5),
       "Run ended after 30 frames (500 ms)"},
      {"at the script's quit", "100 quit\n5000 move 1 1\n", ScenarioOptions(),
       "Run ended after 7 frames (116 ms)"},
      {"after ten seconds without a script", "", ScenarioOptions().NoScript(),
       "Run ended after 600 frames (10000 ms)"},
  };
  for (const Case& c : cases) {
    Scenario s;
    const ScenarioRun run = s.Run(c.script, c.options);
    EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.err;
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(run.log.empty()) << c.what;
    // The ending has to be the very last line, so nothing may be logged after it.
    EXPECT_EQ(run.log.back(), c.ending) << c.what;
  }
}

TEST(StartupTest, ThePausedAppStopsTheGameClockButNotTheScript) {
  Scenario s;
  const ScenarioRun plain = s.Run("1000 dump d.json\n");
  // The dump is due at 1000 ms of script time in both runs. Here the game clock stands still for
  // the first 500 ms, so it should show half a second less.
  const ScenarioRun paused = s.Run("0 app pause\n500 app resume\n1000 dump d.json\n");
  ASSERT_EQ(paused.exitCode, 0) << paused.err;
  // If the key were missing from both dumps, the difference would be -1 - (-1) = 0, which still
  // fails the check for 500.
  const int plainMs = plain.Dump("d.json").value("timeMs", -1);
  const int pausedMs = paused.Dump("d.json").value("timeMs", -1);
  EXPECT_EQ(plainMs - pausedMs, 500) << "game time at the dump: " << plainMs << " ms unpaused, "
                                     << pausedMs << " ms with half a second paused";
}

TEST(StartupTest, ABadScriptLineStopsBeforeTheRun) {
  Scenario s;
  const ScenarioRun run = s.Run("0 down 1 2\n100 click\n");
  EXPECT_EQ(run.exitCode, 2);
  // ".script:2:" matches the end of the script's file name and the line number, leaving out the
  // temporary folder, which differs from run to run.
  EXPECT_NE(run.err.find(".script:2: 'click' takes a widget name, got 0 arguments"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(run.HasLine("GameState Changing state")) << "the game ran anyway";
}

// A script that presses a widget it cannot press tests nothing after that line: the run
// ends there with status 3 and the line named, and the later lines never happen.
TEST(StartupTest, AScriptLineThatCannotBeCarriedOutEndsTheRunThere) {
  struct Case {
    const char* script;
    const char* error;  // on standard error
  };
  const Case cases[] = {
      {"500 click NoSuchButton\n900 dump after.json\n",
       ".script, line 1: click NoSuchButton: no widget has that name"},
      // On the title the continue offer is hidden.
      {"0 dump before.json\n500 click continueButton\n900 dump after.json\n",
       ".script, line 2: click continueButton: the widget is not shown at 500 ms"},
      {"500 toggle settingsButton on\n900 dump after.json\n",
       ".script, line 1: toggle settingsButton: the widget is not a toggle"},
  };
  for (const Case& c : cases) {
    Scenario s;
    const ScenarioRun run = s.Run(c.script);
    // Status 3 sets this apart from a script that is rejected before the run, which exits with 2.
    EXPECT_EQ(run.exitCode, 3) << c.script << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.script << run.err;
    EXPECT_EQ(run.dumps.count("after.json"), 0u) << c.script << ": the run went on";
    // The stop is recorded in the log as well as on standard error.
    EXPECT_TRUE(run.HasLine("Script stopped: line")) << run.LogText();
  }
}

// The names a script may use, documented by the game itself: every widget the dump shows,
// each once, with the view it belongs to.
TEST(StartupTest, ListWidgetsNamesEveryWidgetOfTheDumpWithItsView) {
  Scenario s;
  const ScenarioRun list = s.Run("", ScenarioOptions().Args({"--list-widgets"}).NoScript());
  ASSERT_EQ(list.exitCode, 0) << list.err;
  std::map<std::string, std::string> viewOf;
  std::istringstream lines(list.out);
  // regex_match needs the whole line to fit, as "playButton TitleView" does; a heading, an extra
  // word or an unknown view fails.
  const std::regex row(R"((\w+) (GameView|SettingsView|TitleView|DebugView))");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, row)) << "not a 'name view' line: " << line;
    // emplace reports false when the name is already in the map, which is how a duplicate shows
    // up.
    EXPECT_TRUE(viewOf.emplace(m[1].str(), m[2].str()).second) << m[1] << " listed twice";
  }
  const std::pair<const char*, const char*> known[] = {
      {"prevButton", "GameView"},         {"continueButton", "GameView"},
      {"settingsButton", "SettingsView"}, {"twitterButton", "SettingsView"},
      {"playButton", "TitleView"},        {"levelOneOnly", "DebugView"}};
  // A name that was not listed gets an empty view from operator[], so it fails this comparison.
  for (const auto& [name, view] : known) EXPECT_EQ(viewOf[name], view) << name;

  const ScenarioRun run = s.Run("0 dump d.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json& widgets = run.Dump("d.json")["widgets"];
  // Without this check, an empty widget object would let the loop below pass without testing
  // anything.
  ASSERT_FALSE(widgets.empty());
  for (const auto& [name, widget] : widgets.items()) {
    // The check goes one way: a listed name that is absent from the dump does not fail.
    EXPECT_EQ(viewOf.count(name), 1u) << name << " is in the dump but not listed";
  }

  // Data the game cannot be built from has no widgets to list: its problems are said.
  const DataCopy broken;
  // A lone brace is unfinished JSON, so the file exists but cannot be parsed.
  broken.Write("ui.json", "{");
  const ScenarioRun bad =
      s.Run("", ScenarioOptions().Args({"--list-widgets"}).Data(broken.Dir()).NoScript());
  EXPECT_EQ(bad.exitCode, 1);
  // Standard output is for the list alone; the problem goes to standard error.
  EXPECT_TRUE(bad.out.empty()) << bad.out;
  EXPECT_NE(bad.err.find("ui.json"), std::string::npos) << bad.err;
}

// Inputs and outputs that open but cannot serve: each must stop the run with a clear
// message and a non-zero exit instead of playing on silently.
TEST(StartupTest, AScriptFolderAndAFullLogDiskStopTheRun) {
  Scenario s;
  // NoScript keeps the harness from adding its own --script, so the folder is the only one passed.
  const ScenarioRun folder =
      s.Run("", ScenarioOptions().NoScript().Args({"--script", s.WorkDir().string()}));
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_NE(folder.err.find(s.WorkDir().string() + ": is a folder, not a script file"),
            std::string::npos)
      << folder.err;

  // On Linux, /dev/full opens normally but every write to it fails with "No space left on device",
  // so the error can only show up when the log is written.
  const ScenarioRun full = s.Run("100 quit\n", ScenarioOptions().LogTo("/dev/full"));
  EXPECT_EQ(full.exitCode, 2);
  EXPECT_NE(full.err.find("--log: cannot write to '/dev/full': No space left on device"),
            std::string::npos)
      << full.err;
}

// A player's terminal sees what went wrong, not the running commentary; the log file keeps
// every line for the tests and tools that read it.
TEST(StartupTest, StandardErrorGetsOnlyWarningsAndErrorsWhileTheLogFileGetsEveryLine) {
  Scenario s;
  // A recording's data fingerprint that is not this data's: a warning at start-up.
  const std::string script = "# data 0123456789abcdef\n0 down 360 900\n500 up\n700 quit\n";
  const std::string warning = "Warning: The script was recorded on data 0123456789abcdef";

  const ScenarioRun terminal = s.Run(script, ScenarioOptions().NoLog());
  EXPECT_EQ(terminal.exitCode, 0) << terminal.err;
  EXPECT_NE(terminal.err.find(warning), std::string::npos) << terminal.err;
  // The change to the title state is logged at every start, so its absence here shows that
  // ordinary lines are held back.
  EXPECT_EQ(terminal.err.find("GameState Changing state"), std::string::npos) << terminal.err;
  for (const std::string& line : SplitLines(terminal.err)) {
    // rfind with position 0 tests only the start of the line, so this means "starts with". A
    // message that ran on to a second line without a prefix would fail.
    EXPECT_TRUE(line.empty() || line.rfind("Warning: ", 0) == 0 || line.rfind("Error: ", 0) == 0)
        << "not a warning or an error: " << line;
  }

  const ScenarioRun logged = s.Run(script);
  EXPECT_EQ(logged.exitCode, 0) << logged.err;
  EXPECT_TRUE(logged.HasLine("GameState Changing state from NULL to GameStateTitle"))
      << logged.LogText();
  EXPECT_TRUE(logged.HasLine(warning)) << logged.LogText();
  // With a log file the warning goes there alone, and standard error stays completely empty.
  EXPECT_EQ(logged.err, "");
}

// Without --prefs the folder follows XDG_DATA_HOME, where empty means unset and only an
// absolute folder counts.
TEST(StartupTest, ThePreferenceFolderFollowsTheXdgRule) {
  Scenario s;
  // A home inside the working folder keeps the test away from the real one and is removed with the
  // scenario.
  const fs::path home = s.WorkDir() / "home";
  fs::create_directories(home);
  const fs::path underHome = home / ".local/share/Orvane/Quenby";

  // NoPrefs is needed because --prefs would settle the folder by itself. EmptyEnv sets the
  // variable to ""; Env with an empty value would remove it and test a different case.
  const ScenarioRun empty = s.Run("", ScenarioOptions()
                                          .Seconds(0.5)
                                          .NoScript()
                                          .NoPrefs()
                                          .Env("HOME", home.string())
                                          .EmptyEnv("XDG_DATA_HOME"));
  EXPECT_EQ(empty.exitCode, 0) << empty.err;
  EXPECT_TRUE(fs::is_directory(underHome)) << "an empty XDG_DATA_HOME did not mean ~/.local/share";

  // The test does not create this folder, so finding the subfolder below shows that the game made
  // the whole path.
  const fs::path absolute = s.WorkDir() / "xdg-given";
  const ScenarioRun given = s.Run("", ScenarioOptions().Seconds(0.5).NoScript().NoPrefs().Env(
                                          "XDG_DATA_HOME", absolute.string()));
  EXPECT_EQ(given.exitCode, 0) << given.err;
  EXPECT_TRUE(fs::is_directory(absolute / "Orvane/Quenby"));

  const ScenarioRun relative = s.Run(
      "", ScenarioOptions().Seconds(0.5).NoScript().NoPrefs().Env("XDG_DATA_HOME", "rel/xdg"));
  EXPECT_EQ(relative.exitCode, 2) << relative.err;
  EXPECT_NE(relative.err.find("XDG_DATA_HOME is 'rel/xdg', a relative folder"), std::string::npos)
      << relative.err;
  // The child runs in the working folder, so a relative path would have been created right here.
  EXPECT_FALSE(fs::exists(s.WorkDir() / "rel")) << "a relative XDG_DATA_HOME was written to";
}

TEST(StartupTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  Scenario s;
  // The literal is split because a hex escape takes every hex digit that follows: "\xBF0" would be
  // read as one escape and swallow the 0 of the first line.
  const ScenarioRun run = s.Run(
      "\xEF\xBB\xBF"
      "0 down 360 900\n500 dump d.json\n600 quit\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The press on the first line is what leaves the title; had the line been dropped, the dump
  // would still show the title state.
  EXPECT_EQ(run.Dump("d.json")["gameState"], "GameStateGame") << "the first line was lost";
}

TEST(StartupTest, BadArgumentsNameTheFlagAndShowTheUsage) {
  Scenario s;
  // Seconds() takes only a double, so a value that is not a number has to go in through Args.
  const ScenarioRun run = s.Run("", ScenarioOptions().Args({"--seconds", "many"}));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(
                "--seconds: expected a number of seconds above 0 and at most 31536000, got 'many'"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("usage: quenby"), std::string::npos) << run.err;
}

TEST(StartupTest, CheckDataAcceptsTheShippedDataAndListsProblemsOfBrokenData) {
  Scenario s;
  const ScenarioRun good = s.Run("", ScenarioOptions().Args({"--check-data"}).NoScript());
  EXPECT_EQ(good.exitCode, 0) << good.out;
  // Which folder was checked, then the verdict on a line of its own.
  const std::string folder = std::filesystem::path(QUENBY_DATA_DIR).lexically_normal().string();
  // rfind with position 0 returns 0 only if the output starts with this text.
  EXPECT_EQ(good.out.rfind("checked " + folder + " (", 0), 0u) << good.out;
  // The newline in front makes the verdict a line of its own, and the one behind it makes that the
  // last line.
  EXPECT_TRUE(good.out.ends_with("\ndata OK\n")) << good.out;

  // A copy of the data with the settings file cut short.
  const DataCopy broken;
  // The JSON stops after a key, where its value should follow.
  broken.Write("settings.json", "{\"_playerSettings\": ");
  const ScenarioRun bad =
      s.Run("", ScenarioOptions().Args({"--check-data"}).Data(broken.Dir()).NoScript());
  EXPECT_EQ(bad.exitCode, 1) << bad.out;
  EXPECT_NE(bad.out.find("settings.json"), std::string::npos) << bad.out;

  // The same data at start-up: the problems on stderr, exit 1, nothing saved.
  const ScenarioRun start = s.Run("", ScenarioOptions().Seconds(1).Data(broken.Dir()));
  EXPECT_EQ(start.exitCode, 1) << start.err;
  EXPECT_NE(start.err.find("settings.json"), std::string::npos) << start.err;
  // The three runs share one preference folder, so this also shows that neither --check-data run
  // left a prefs.json with content.
  EXPECT_EQ(start.prefs, "");
}

}  // namespace
}  // namespace quenby::testing
