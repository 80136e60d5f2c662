// The command line of the quenby executable: what a run should do, parsed from argv with
// an error that names the flag and the problem. The same flags work headless and in a
// window.
#pragma once

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace quenby {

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
