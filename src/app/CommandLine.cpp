/*
 * Turns the argument list into AppOptions in a single pass that stops at the first mistake and
 * describes it in the result's error. Only the form of the arguments is checked: folders and files
 * are stored as typed, and switches such as --help merely set a flag for the caller to act on. The
 * usage text is kept by hand beside the parser, so an option added to one has to be added to the
 * other.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

#include "app/NumberText.h"
#include "engine/locale/LanguageTag.h"

namespace quenby {

namespace {

// A year: longer than any run, and its frame count fits every integer it is stored in.
constexpr double kMaxSeconds = 365.0 * 24 * 60 * 60;

// A named string rather than a literal, so that both arms of the choice in the parser are strings
// that already exist and flag can refer to either without a copy.
const std::string kHelpFlag = "--help";

// Accepts digits only, over the full 64-bit range. "12x" fails because parsing stops before the
// end, although out already holds 12; 18446744073709551616 is one too large, sets ec and leaves
// out alone. A caller must not use out after false.
bool ParseSeed(const std::string& text, uint64_t& out) {
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The list must not include the program's name, which would be refused as an unexpected argument.
// After an error the options hold whatever was read before it, so the error has to be looked at
// first.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  AppOptions& o = result.options;
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    // -h is the one short flag: what anyone types first to ask a program what it takes.
    const std::string& flag = args[i] == "-h" ? kHelpFlag : args[i];
    if (flag.rfind("--", 0) != 0) {
      result.error = "unexpected argument '" + flag + "' (every option starts with --)";
      return result;
    }
    // Repeats are refused instead of letting the last one win, switches included. Since -h has
    // already become --help here, giving both counts as a repeat.
    if (!seen.insert(flag).second) {
      result.error = flag + ": given twice";
      return result;
    }
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. flag still refers to the option itself after the move, which keeps its name
    // in the messages.
    auto value = [&](std::string& out) {
      // A following option is not swallowed as a value: "--data --headless" reports that --data
      // needs one. A single dash passes, so "--seconds -5" reaches that option's own range check.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        result.error = flag + ": needs a value";
        return false;
      }
      out = args[++i];
      // An empty string in AppOptions means the option was not given, so an explicit empty value
      // is refused rather than silently taken as the default.
      if (out.empty()) {
        result.error = flag + ": the value is empty";
        return false;
      }
      return true;
    };
    std::string text;
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--check-data") {
      o.checkData = true;
    } else if (flag == "--debug") {
      o.debugPanel = true;
    } else if (flag == "--help") {
      // Parsing goes on after this, so a mistake later in the line is still reported as an error.
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--list-widgets") {
      o.listWidgets = true;
    } else if (flag == "--list-texts") {
      o.listTexts = true;
    } else if (flag == "--data") {
      if (!value(o.dataDir)) return result;
    } else if (flag == "--prefs") {
      if (!value(o.prefsDir)) return result;
    } else if (flag == "--script") {
      if (!value(o.scriptPath)) return result;
    } else if (flag == "--log") {
      if (!value(o.logPath)) return result;
    } else if (flag == "--lang") {
      if (!value(o.language)) return result;
      // The normalised tag serves only as a test; the language is stored as it was typed.
      if (engine::NormaliseLanguageTag(o.language).empty()) {
        result.error = "--lang: expected a language tag such as fr, pt-BR or zh-Hans, got '" +
                       o.language + "'";
        return result;
      }
    } else if (flag == "--record") {
      if (!value(o.recordPath)) return result;
    } else if (flag == "--pictures-used") {
      if (!value(o.picturesUsedPath)) return result;
    } else if (flag == "--seed") {
      if (!value(text)) return result;
      if (!ParseSeed(text, o.seed)) {
        result.error =
            "--seed: expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
        return result;
      }
      // The default seed is 1 as well, so the number alone could not tell "--seed 1" from no
      // --seed at all.
      o.seedGiven = true;
    } else if (flag == "--seconds") {
      if (!value(text)) return result;
      double seconds = 0;
      // The limit itself is allowed: 31536000 seconds, which at 60 frames a second is 1892160000
      // frames and still below the 32-bit signed maximum of 2147483647.
      if (!ParseFiniteNumber(text, seconds) || seconds <= 0 || seconds > kMaxSeconds) {
        result.error = "--seconds: expected a number of seconds above 0 and at most " +
                       std::to_string(static_cast<int64_t>(kMaxSeconds)) + ", got '" + text + "'";
        return result;
      }
      o.seconds = seconds;
    } else {
      // Values are separate arguments, so the joined form "--seed=5" also ends here.
      result.error = "unknown option '" + flag + "'";
      return result;
    }
  }
  return result;
}

// A raw string, so line breaks and indentation appear just as typed. The text starts right after
// the opening parenthesis to avoid an empty first line, and a closing parenthesis followed
// directly by a double quote would end it early.
std::string UsageText() {
  return R"(usage: quenby [options]
Plays Quenby in a window; the mouse acts as the finger, real touch where there is a touch screen.

  --headless        no window: frames run as fast as the CPU allows, 60 per second of game time;
                    frames are drawn only when the script takes a screenshot
  --data DIR        the authored data (default: the "data" folder next to the executable,
                    else the installed one, ../share/quenby/data from it)
  --prefs DIR       folder of the preference store and analytics.jsonl
                    (default: the per-user preference folder, e.g. ~/.local/share/Orvane/Quenby)
  --seed N          seed of every random draw (default 1, or a recording's own)
  --script FILE     timed input, one event a line: <ms> down X Y | move X Y | up | click NAME |
                    toggle NAME on|off | key escape | app pause|resume |
                    ad available|unavailable|reward|close|fail | screenshot FILE | dump FILE | quit
  --log FILE        engine log, every line (default: its warnings and errors on standard error)
  --record FILE     write the run's input as a script, with the seed and the data's
                    fingerprint in its header and the simulated state's every second:
                    --script FILE replays the run exactly and reports where it desyncs
  --lang CODE       the language of this run's texts (fr, pt-BR, ja, ...; also the
                    environment variable QUENBY_LANG); default: the one chosen in the
                    settings panel, else the system's preferred languages, else English
  --seconds S       stop after S seconds
  --pictures-used FILE
                    load each picture only when it is first drawn, and at the end write the
                    ones the run drew, one data-relative path a line, in that order (the web
                    build downloads these before the first frame, the others after it)
  --check-data      validate the authored data, list every problem, exit 0 (none) or 1
  --debug           show the debug panel
  --list-widgets    every widget a script can click or toggle, one a line with its view
  --list-texts      every text a player reads, as the template of the languages' catalogues
  -h, --help        this text
  --version         the game's version

Script times and --seconds count the run's frames of 1/60 s; the game clock stops while the
app is paused, the script's clock does not.
A headless run stops at --seconds, at the script's quit, or when the game quits (escape);
with neither --seconds nor a quit in the script it stops 1 s after the script's last event,
or after 10 s without a script.
Exit status: 0 normally, 1 for bad data, 2 for bad arguments or a bad script,
3 when the script could not be carried out: a click or toggle of a widget that is not
there or not shown (the run stops at that line), a screenshot, dump or the log not written.
)";
}

}  // namespace quenby
