// What a run of the quenby executable should do, as the command line gave it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quenby {

struct AppOptions {
  bool headless = false;
  std::string dataDir;            // "" until resolved: next to the binary, or installed
  std::string prefsDir;           // "" for the platform's per-user preference folder
  uint64_t seed = 1;              // seed of every random draw
  bool seedGiven = false;         // --seed was on the command line (a recording's header yields)
  std::string recordPath;         // --record: "" for none
  std::string scriptPath;         // "" for no script
  std::string logPath;            // "" for standard error
  std::optional<double> seconds;  // stop after this many seconds of run time (> 0)
  std::string language;           // --lang: a language tag for this run ("" for the player's)
  bool checkData = false;         // validate data/ and exit
  bool debugPanel = false;        // --debug: show the debug panel
  bool help = false;
  bool version = false;          // --version: print it and exit
  bool listWidgets = false;      // --list-widgets: every widget a script can name, then exit
  bool listTexts = false;        // --list-texts: the catalogues' template, then exit
  std::string picturesUsedPath;  // --pictures-used: "" for none
};

}  // namespace quenby
