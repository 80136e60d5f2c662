// The input script of a scripted run: one timed event a line, "<ms> <verb> <args>",
// "#" starts a comment. The whole file is parsed before the run starts, so a typo on the
// last line fails at once with "FILE:LINE: problem" instead of half-way through a replay.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptEvent.h"

namespace quenby {

struct Script {
  std::vector<ScriptEvent> events;  // by time; same-time events in file order
  // From a recording's header comments ("# seed 7", "# data 3f9a..."), read only
  // above the first event: the seed the run used and the fingerprint of its data.
  std::optional<uint64_t> recordedSeed;
  std::string recordedData;
  // From a recording's "# state MS HASH" comments, anywhere in the file: the fingerprint of
  // the simulated state the recorded run had after the frames up to MS of run time (every
  // whole second, and its end). Hex hash, 16 digits.
  std::map<int64_t, uint64_t> recordedStates;
  // True when some line says quit (then no automatic stop is needed).
  bool HasQuit() const;
  int64_t LastTimeMs() const;  // 0 for an empty script
};

struct ScriptParseResult {
  Script script;
  std::vector<std::string> errors;  // "FILE:LINE: problem", one per bad line
  bool Ok() const { return errors.empty(); }
};

// The first lines of a recorded run ("# quenby replay", "# seed N", "# data HASH"): a
// script that begins so plays with that seed, and says when the data it was made on has
// changed. An empty hash is written as "unknown".
std::string RecordingHeader(uint64_t seed, const std::string& dataHash);
// The comment line of a recorded state: "# state 1000 00c0ffee00c0ffee\n".
std::string StateLine(int64_t timeMs, uint64_t hash);
// The shortest text that reads back as the same float, so a replayed finger lands on
// exactly the recorded pixel.
std::string ScriptCoordinate(float value);

// Parses script text; fileName only labels the errors.
ScriptParseResult ParseScript(const std::string& text, const std::string& fileName);

// Reads and parses a script file; an unreadable file is one error "FILE: cannot read ...".
ScriptParseResult LoadScript(const std::string& path);

}  // namespace quenby
