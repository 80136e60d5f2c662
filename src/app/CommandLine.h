// The command line of the quenby executable: what a run should do, parsed from argv with
// an error that names the flag and the problem. The same flags work headless and in a
// window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenby {

struct AppOptions {
  bool headless = false;
  std::string dataDir;            // "" until resolved: the "data" folder next to the binary
  std::string prefsDir;           // "" for the platform's per-user preference folder
  uint64_t seed = 1;              // seed of every random draw
  std::string scriptPath;         // "" for no script
  std::string logPath;            // "" for standard error
  std::optional<double> seconds;  // stop after this many seconds of run time (> 0)
  bool checkData = false;         // validate data/ and exit
  bool debugPanel = false;        // --debug: show the debug panel
  bool help = false;
};

struct CommandLineResult {
  AppOptions options;
  std::string error;  // "" when the arguments are good, else e.g. "--seed: expected ..."
  bool Ok() const { return error.empty(); }
};

// Parses the arguments after the program name, e.g. {"--headless", "--seconds", "2"}.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// The --help text: every flag, and when a headless run stops.
std::string UsageText();

}  // namespace quenby
