/*
 * Turns script text into a time-ordered list of events plus the seed, data fingerprint and states
 * held in a recording's comments, and formats those same comments for the recorder. LoadScript
 * reads the file and passes its text to ParseScript, which sends lines with words through
 * ParseVerb and bare comment lines through ReadState and ReadHeader. A bad event line adds an
 * error and parsing goes on, so one pass can report several. The formatting functions at the end
 * must stay in step with the two comment readers, or recordings lose their checks.
 */
#include "app/Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>

#include "app/NumberText.h"
#include "engine/core/FileRead.h"
#include "engine/input/InputEvent.h"

namespace quenby {

namespace {

// A day of run time: far beyond any recording, and small enough that frame arithmetic on it
// cannot overflow.
constexpr int64_t kMaxTimeMs = 24 * 60 * 60 * 1000;

// Splits at any whitespace, so tabs, repeated spaces and the '\r' of a Windows line ending vanish,
// and a blank line gives no words. There is no quoting: a widget name or file path can't contain a
// space.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Parses the words after the time into `event`; returns "" or what is wrong.
std::string ParseVerb(const std::vector<std::string>& w, ScriptEvent& event) {
  const std::string& verb = w[1];
  // Needs at least the time and the verb in w, which ParseScript checks first; with fewer words
  // this unsigned subtraction would wrap round.
  const size_t argc = w.size() - 2;
  auto expectArgs = [&](size_t n, const char* form) -> std::string {
    if (argc == n) return "";
    return "'" + verb + "' takes " + form + ", got " + std::to_string(argc) + " argument" +
           (argc == 1 ? "" : "s");
  };
  auto choice = [&](const std::string& arg, const char* allowed) {
    return "'" + verb + "' expects " + allowed + ", got '" + arg + "'";
  };

  if (verb == "down" || verb == "move") {
    event.verb = verb == "down" ? ScriptVerb::Down : ScriptVerb::Move;
    // The count is checked before w[2] and w[3] are read, here and in the other verbs, since those
    // words may not exist. Extra words are refused as well.
    if (auto e = expectArgs(2, "X Y in canvas pixels"); !e.empty()) return e;
    if (!ParseFiniteNumber(w[2], event.position.x))
      return "'" + verb + "' X is not a number: '" + w[2] + "'";
    if (!ParseFiniteNumber(w[3], event.position.y))
      return "'" + verb + "' Y is not a number: '" + w[3] + "'";
    return "";
  }
  if (verb == "up") {
    event.verb = ScriptVerb::Up;
    return expectArgs(0, "no arguments");
  }
  // What a recording writes when a finger lifts away from where it last moved to.
  if (verb == "release") {
    event.verb = ScriptVerb::Up;
    // Shares ScriptVerb::Up with a plain "up"; this flag alone tells that the position is to be
    // used.
    event.hasPosition = true;
    if (auto e = expectArgs(2, "X Y in canvas pixels"); !e.empty()) return e;
    if (!ParseFiniteNumber(w[2], event.position.x))
      return "'release' X is not a number: '" + w[2] + "'";
    if (!ParseFiniteNumber(w[3], event.position.y))
      return "'release' Y is not a number: '" + w[3] + "'";
    return "";
  }
  if (verb == "click" || verb == "screenshot" || verb == "dump") {
    event.verb = verb == "click"        ? ScriptVerb::Click
                 : verb == "screenshot" ? ScriptVerb::Screenshot
                                        : ScriptVerb::Dump;
    if (auto e = expectArgs(1, verb == "click" ? "a widget name" : "a file path"); !e.empty()) {
      return e;
    }
    event.name = w[2];
    return "";
  }
  if (verb == "toggle") {
    event.verb = ScriptVerb::Toggle;
    if (auto e = expectArgs(2, "a widget name and on|off"); !e.empty()) return e;
    event.name = w[2];
    if (w[3] != "on" && w[3] != "off") return choice(w[3], "on or off");
    event.on = w[3] == "on";
    return "";
  }
  if (verb == "key") {
    event.verb = ScriptVerb::Key;
    if (auto e = expectArgs(1, "a key name"); !e.empty()) return e;
    // "back" is a second name for escape; a recording writes "escape" for both.
    if (w[2] == "escape" || w[2] == "back") {
      event.key = engine::kKeyEscape;
    } else if (w[2] == "return") {
      event.key = engine::kKeyReturn;
    } else if (w[2] == "backspace") {
      event.key = engine::kKeyBackspace;
    } else {
      return choice(w[2], "escape, back, return or backspace");
    }
    return "";
  }
  if (verb == "app") {
    event.verb = ScriptVerb::App;
    if (auto e = expectArgs(1, "pause or resume"); !e.empty()) return e;
    if (w[2] != "pause" && w[2] != "resume") return choice(w[2], "pause or resume");
    event.on = w[2] == "pause";
    return "";
  }
  if (verb == "ad") {
    event.verb = ScriptVerb::Ad;
    if (auto e = expectArgs(1, "available|unavailable|reward|close|fail"); !e.empty()) return e;
    const std::string& a = w[2];
    if (a == "available") {
      event.ad = AdCommand::Available;
    } else if (a == "unavailable") {
      event.ad = AdCommand::Unavailable;
    } else if (a == "reward") {
      event.ad = AdCommand::Reward;
    } else if (a == "close") {
      event.ad = AdCommand::Close;
    } else if (a == "fail") {
      event.ad = AdCommand::Fail;
    } else {
      return choice(a, "available, unavailable, reward, close or fail");
    }
    return "";
  }
  if (verb == "quit") {
    event.verb = ScriptVerb::Quit;
    return expectArgs(0, "no arguments");
  }
  return "unknown verb '" + verb +
         "' (down, move, up, click, toggle, key, app, ad, screenshot, dump, quit)";
}

// "seed 7" or "data 3f9a..." after a header line's '#'; anything else is a plain comment.
void ReadHeader(const std::string& comment, Script& script) {
  const std::vector<std::string> words = SplitWords(comment);
  // A header entry is exactly two words, so ordinary prose after '#' is passed over. "quenby
  // replay" also has two words but matches neither name.
  if (words.size() != 2) return;
  if (words[0] == "seed") {
    uint64_t seed = 0;
    const char* end = words[1].data() + words[1].size();
    auto [ptr, ec] = std::from_chars(words[1].data(), end, seed);
    // A seed that is negative, too large or followed by other characters is dropped without an
    // error, leaving recordedSeed as it was.
    if (ec == std::errc() && ptr == end) script.recordedSeed = seed;
  } else if (words[0] == "data") {
    script.recordedData = words[1];
  }
}

// "state 1000 00c0ffee00c0ffee" after a comment line's '#'; false for anything else.
bool ReadState(const std::string& comment, Script& script) {
  const std::vector<std::string> words = SplitWords(comment);
  // The hash must have all 16 digits, as StateLine pads it, so a shortened one is taken as a plain
  // comment and not as a different value.
  if (words.size() != 3 || words[0] != "state" || words[2].size() != 16) return false;
  int64_t timeMs = 0;
  uint64_t hash = 0;
  const std::string& t = words[1];
  const std::string& h = words[2];
  const auto time = std::from_chars(t.data(), t.data() + t.size(), timeMs);
  const auto value = std::from_chars(h.data(), h.data() + h.size(), hash, 16);
  if (time.ec != std::errc() || time.ptr != t.data() + t.size() || timeMs < 0 ||
      timeMs > kMaxTimeMs || value.ec != std::errc() || value.ptr != h.data() + h.size()) {
    return false;
  }
  // Keyed by time, so a second state line for the same millisecond replaces the first.
  script.recordedStates[timeMs] = hash;
  return true;
}

}  // namespace

bool Script::HasQuit() const {
  for (const ScriptEvent& e : events) {
    if (e.verb == ScriptVerb::Quit) return true;
  }
  return false;
}

// Relies on ParseScript having sorted the events, which makes the last one the latest.
int64_t Script::LastTimeMs() const { return events.empty() ? 0 : events.back().timeMs; }

ScriptParseResult ParseScript(const std::string& text, const std::string& fileName) {
  ScriptParseResult result;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no event.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // rfind with position 0 can match only at the start, so this is a prefix test that doesn't
  // search the whole text.
  std::istringstream in(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(kByteOrderMark.size())
                                                           : text);
  std::string raw;
  int lineNumber = 0;
  bool inHeader = true;
  while (std::getline(in, raw)) {
    ++lineNumber;
    // '#' cuts the line wherever it stands, even inside a name or path. With no '#', hash is npos
    // and substr keeps the whole line.
    const size_t hash = raw.find('#');
    const std::vector<std::string> words = SplitWords(raw.substr(0, hash));
    if (words.empty()) {
      if (hash == std::string::npos) continue;
      const std::string comment = raw.substr(hash + 1);
      // States are accepted anywhere in the file, header entries only above the first event line.
      // A comment that follows an event on its own line reaches neither reader.
      if (!ReadState(comment, result.script) && inHeader) ReadHeader(comment, result.script);
      continue;
    }
    // Set before the line is checked, so even a faulty event line ends the header.
    inHeader = false;
    auto fail = [&](const std::string& problem) {
      result.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + problem);
    };
    ScriptEvent event;
    event.line = lineNumber;
    const std::string& time = words[0];
    const char* end = time.data() + time.size();
    auto [ptr, ec] = std::from_chars(time.data(), end, event.timeMs);
    // from_chars stops at the first character that doesn't fit, so comparing ptr with end is what
    // refuses "12.5" or "100ms". It does accept a minus sign, hence the test for negative times.
    if (ec != std::errc() || ptr != end || event.timeMs < 0 || event.timeMs > kMaxTimeMs) {
      fail("the time must be a whole number of milliseconds from 0 to " +
           std::to_string(kMaxTimeMs) + ", got '" + time + "'");
      continue;
    }
    if (words.size() < 2) {
      fail("a verb must follow the time");
      continue;
    }
    if (const std::string problem = ParseVerb(words, event); !problem.empty()) {
      fail(problem);
      continue;
    }
    result.script.events.push_back(std::move(event));
  }
  // Lines may be written in any order (a test appends its probes after the main story);
  // events of the same time keep the order of their lines.
  std::stable_sort(result.script.events.begin(), result.script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.timeMs < b.timeMs; });
  // With errors present the script still holds the lines that parsed, so callers must look at Ok()
  // before playing it.
  return result;
}

ScriptParseResult LoadScript(const std::string& path) {
  auto failed = [&](const std::string& why) {
    ScriptParseResult result;
    result.errors.push_back(path + ": " + why);
    return result;
  };
  std::string text, error;
  if (!ReadWholeFile(path, engine::kScriptFile, text, error)) {
    // A folder would otherwise have played as an empty script and exited 0.
    if (error == "is a folder, not a file") return failed("is a folder, not a script file");
    const std::string unopened = "cannot open the file";
    // Only the opening words are exchanged; whatever reason follows them in the message is kept.
    if (error.rfind(unopened, 0) == 0) {
      return failed("cannot read the script file" + error.substr(unopened.size()));
    }
    return failed(error);
  }
  return ParseScript(text, path);
}

std::string RecordingHeader(uint64_t seed, const std::string& dataHash) {
  // An empty hash would leave "data" as a single word, which ReadHeader ignores; "unknown" keeps
  // the line at two words and is read back as recordedData.
  return fmt::format("# quenby replay\n# seed {}\n# data {}\n", seed,
                     dataHash.empty() ? "unknown" : dataHash);
}

std::string StateLine(int64_t timeMs, uint64_t hash) {
  // Zero padding gives the 16 digits ReadState insists on: a hash of 0xff is written as
  // 00000000000000ff.
  return fmt::format("# state {} {:016x}\n", timeMs, hash);
}

// The argument must stay a float: widened to double, 0.1f would print as a long run of digits
// instead of "0.1".
std::string ScriptCoordinate(float value) { return fmt::format("{}", value); }

}  // namespace quenby
