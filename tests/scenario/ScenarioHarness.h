// Runs the built quenby binary headless on a script, the way a player's session would
// run, and hands back what a scenario test checks: the exit code, the log, the
// preference and analytics files and the script's dumps. A Scenario keeps one
// preference folder across its runs, so a test can restart the game and see what
// survived.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempFolder.h"

namespace quenby::testing {

struct ScenarioRun {
  int exitCode = -1;                            // the process's exit status (-1 if it did not exit)
  bool timedOut = false;                        // killed because it ran far too long (a hang)
  std::vector<std::string> log;                 // lines of the --log file
  std::string out;                              // standard output
  std::string err;                              // standard error
  std::string prefs;                            // prefs.json after the run, "" if absent
  std::vector<nlohmann::json> analytics;        // analytics.jsonl, one object per line
  std::map<std::string, nlohmann::json> dumps;  // by the path the script's dump named
  std::vector<std::filesystem::path> screenshots;  // PNGs the script asked for that exist

  // Index of the first log line containing `text`, if any.
  std::optional<size_t> FindLine(std::string_view text, size_t from = 0) const;
  bool HasLine(std::string_view text) const { return FindLine(text).has_value(); }
  // How many log lines contain `text`.
  size_t CountLines(std::string_view text) const;
  // The dump the script wrote as `name`; fails the test (and returns null) if missing.
  const nlohmann::json& Dump(const std::string& name) const;
  // The whole log, one line each, for assertion messages.
  std::string LogText() const;
  // prefs.json parsed (null if absent or unreadable).
  nlohmann::json PrefsJson() const;
};

struct ScenarioOptions {
  std::optional<double> seconds;       // --seconds
  uint64_t seed = 1;                   // --seed
  std::vector<std::string> extraArgs;  // e.g. {"--debug"}
  std::string dataDir;                 // "" for the built data folder
  bool withScript = true;              // false: run without --script
  bool window = false;                 // true: the real-time window path (no --headless)
  bool xServer = false;                // true: that window on a virtual X screen of 720 x 1280
  // Environment for the run on top of the test defaults (dummy video and audio drivers,
  // software renderer), e.g. {"SDL_AUDIODRIVER", "disk"}; an empty value leaves the
  // variable out.
  std::map<std::string, std::string> env;
  std::string logPath;                // "" for a log file of the run's own
  bool withLog = true;                // false: no --log, so the log goes to standard error
  bool withPrefs = true;              // false: no --prefs, so the game picks its per-user folder
  std::vector<std::string> emptyEnv;  // variables set, but to ""

  // Chainable, since designated initialisers that skip fields trip -Wextra:
  //   s.Run(script, ScenarioOptions().Seconds(3).Args({"--debug"}));
  ScenarioOptions& Seconds(double s) {
    seconds = s;
    return *this;
  }
  ScenarioOptions& Seed(uint64_t n) {
    seed = n;
    return *this;
  }
  ScenarioOptions& Args(std::vector<std::string> a) {
    extraArgs = std::move(a);
    return *this;
  }
  ScenarioOptions& Data(std::string dir) {
    dataDir = std::move(dir);
    return *this;
  }
  ScenarioOptions& NoScript() {
    withScript = false;
    return *this;
  }
  ScenarioOptions& Window() {
    window = true;
    return *this;
  }
  // The window on a real (virtual) X server instead of the dummy video driver.
  ScenarioOptions& OnXServer() {
    window = true;
    xServer = true;
    env["SDL_VIDEODRIVER"] = "x11";
    return *this;
  }
  ScenarioOptions& Env(const std::string& name, const std::string& value) {
    env[name] = value;
    return *this;
  }
  ScenarioOptions& LogTo(std::string path) {
    logPath = std::move(path);
    return *this;
  }
  ScenarioOptions& NoLog() {
    withLog = false;
    return *this;
  }
  ScenarioOptions& NoPrefs() {
    withPrefs = false;
    return *this;
  }
  ScenarioOptions& EmptyEnv(const std::string& name) {
    emptyEnv.push_back(name);
    return *this;
  }
};

class Scenario {
 public:
  // Makes a fresh temporary folder (preferences, working directory, XDG_DATA_HOME).
  Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // Runs `quenby --headless` (or in a window, in real time) on the script text; relative
  // dump/screenshot paths land in this scenario's working folder.
  ScenarioRun Run(const std::string& script, const ScenarioOptions& options = {});

  const std::filesystem::path& PrefsDir() const { return prefsDir_; }
  const std::filesystem::path& WorkDir() const { return workDir_; }

 private:
  TempFolder folder_;  // removed with everything the runs left in it
  std::filesystem::path root_{folder_.Path()};
  std::filesystem::path prefsDir_;
  std::filesystem::path workDir_;
  int runs_ = 0;
};

// The lines of a text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text);

// Reads a whole file ("" if it cannot be read).
std::string ReadFileText(const std::filesystem::path& path);

}  // namespace quenby::testing
