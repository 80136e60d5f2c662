// quenby-autoplay: plays the levels headless, through the same input path as a finger,
// and says whether each one is fair: cleared, with how many continues, after how long of
// play, how hard (the difficulty figure), whether standing still anywhere on a grid over
// the field would see it through, and how many continues a few person-like players need.
//
//   quenby-autoplay (--all | --level LIST) [--data DIR] [--seed N] [--jobs N]
//                   [--report FILE.md] [--plot FILE.png] [--recordings DIR] [--verify]
//                   [--grid CxR] [--persons N] [--persons-only] [--drag] [--check] [--quiet]
//
// LIST: level numbers as the title shows them (1 is the first), e.g. 1,15,30 or 3-7;
// first, middle and last name those levels of however many there are.
// --recordings DIR (or its older name --replays DIR) writes each cleared run as
// DIR/level-NN.script with DIR/prefs, the preference folder it plays with, and the first
// person-like player's run as level-NN-person.script; --verify replays each recording in
// the game next to this tool and checks it clears there too. --persons N: how many
// person-like players play each level (default 16; 0: none); --persons-only: only they play
// (a quick look at the ramp). --drag: every player uses the drag control (the nose moves by
// the finger's motion), with no stationary test (a still finger leaves the nose where it
// is). The exit status is 1 unless every level asked for was played and passes; with --check
// also when the ramp fails on either figure (see Ramp.h) or the finger or a widget hid the
// nose, and it says why in words.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Script.h"
#include "autoplay/LevelPlay.h"
#include "autoplay/LevelReport.h"
#include "autoplay/PersonPlayer.h"
#include "autoplay/Ramp.h"
#include "autoplay/RecordingCheck.h"
#include "common/ToolArguments.h"
#include "engine/data/DataHash.h"
#include "flow/GameLevelReader.h"

namespace {

using namespace quenby::autoplay;

struct Options {
  bool all = false;
  std::string levelList;    // as given; read once the level count is known
  std::vector<int> levels;  // 1-based
  std::string dataDir;
  uint64_t seed = 1;
  int jobs = 3;
  int columns = 7, rows = 12;
  std::string report, plot, recordings;
  int persons = 16;
  bool personsOnly = false;
  bool drag = false;
  bool verify = false, check = false, quiet = false;
};

constexpr const char* kUsage =
    "usage: quenby-autoplay (--all | --level LIST) [--data DIR] [--seed N] [--jobs N]\n"
    "                       [--report FILE.md] [--plot FILE.png] [--recordings DIR] [--verify]\n"
    "                       [--grid CxR] [--persons N] [--persons-only] [--drag] [--check]\n"
    "                       [--quiet]\n"
    "  LIST   level numbers as the title shows them, e.g. 1,15,30, 3-7 or first,middle,last\n"
    "  --persons N     person-like players on each level (default 16, 0 for none)\n"
    "  --persons-only  only they play: the person's ramp in a minute\n"
    "  --drag          play with the drag control (the \"Drag anywhere\" switch)\n"
    "Exit status: 0 when every level asked for was played and passes, 1 when one was not\n"
    "played or fails (--check or not), or with --check when the ramp fails on either\n"
    "figure or the finger or a widget hid the nose, 2 for bad arguments.\n";

bool WholeNumber(std::string_view text, long long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// first, middle and last stand for those levels of however many there are.
bool ParseLevels(const std::string& text, int count, std::vector<int>& out, std::string& error) {
  size_t from = 0;
  while (from <= text.size()) {
    const size_t comma = text.find(',', from);
    std::string part =
        text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (part == "first") part = "1";
    if (part == "middle") part = std::to_string((count + 1) / 2);
    if (part == "last") part = std::to_string(count);
    const size_t dash = part.find('-');
    long long a = 0, b = 0;
    const bool ok = dash == std::string::npos ? WholeNumber(part, a) && (b = a, true)
                                              : WholeNumber(part.substr(0, dash), a) &&
                                                    WholeNumber(part.substr(dash + 1), b);
    if (!ok || a < 1 || b < a || b > 10000) {
      error =
          "--level: expected level numbers from 1 such as 1,15,30, 3-7 or first,middle,last; "
          "got \"" +
          text + "\"";
      return false;
    }
    for (long long n = a; n <= b; ++n) out.push_back(static_cast<int>(n));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return true;
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  quenby::ToolArguments args(argc, argv);
  while (args.Next()) {
    const std::string& arg = args.Flag();
    auto value = [&](std::string& out) { return args.Value(out, error); };
    // A flag's value as a whole number within [lo, hi], or the error that names the flag.
    auto count = [&](long long lo, long long hi, int& out) {
      std::string text;
      long long whole = 0;
      if (!value(text)) return false;
      if (!WholeNumber(text, whole) || whole < lo || whole > hi) {
        error = arg + " needs a whole number " + std::to_string(lo) + ".." + std::to_string(hi) +
                ", got \"" + text + "\"";
        return false;
      }
      out = static_cast<int>(whole);
      return true;
    };
    std::string v;
    long long n = 0;
    if (arg == "--all") {
      o.all = true;
    } else if (arg == "--level") {
      if (!value(o.levelList)) return false;
    } else if (arg == "--data") {
      if (!value(o.dataDir)) return false;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!WholeNumber(v, n) || n < 0) {
        error = "--seed needs a whole number 0 or more, got \"" + v + "\"";
        return false;
      }
      o.seed = static_cast<uint64_t>(n);
    } else if (arg == "--jobs") {
      if (!count(1, 64, o.jobs)) return false;
    } else if (arg == "--grid") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      long long c = 0, r = 0;
      if (x == std::string::npos || !WholeNumber(v.substr(0, x), c) ||
          !WholeNumber(v.substr(x + 1), r) || c < 2 || r < 2 || c > 60 || r > 100) {
        error = "--grid needs COLUMNSxROWS, each 2 or more, such as 7x12; got \"" + v + "\"";
        return false;
      }
      o.columns = static_cast<int>(c);
      o.rows = static_cast<int>(r);
    } else if (arg == "--report") {
      if (!value(o.report)) return false;
    } else if (arg == "--plot") {
      if (!value(o.plot)) return false;
    } else if (arg == "--recordings" || arg == "--replays") {
      if (!value(o.recordings)) return false;
    } else if (arg == "--persons") {
      if (!count(0, 64, o.persons)) return false;
    } else if (arg == "--persons-only") {
      o.personsOnly = true;
    } else if (arg == "--drag") {
      o.drag = true;
    } else if (arg == "--verify") {
      o.verify = true;
    } else if (arg == "--check") {
      o.check = true;
    } else if (arg == "--quiet") {
      o.quiet = true;
    } else if (arg == "--help" || arg == "-h") {
      std::printf("%s", kUsage);
      std::exit(0);
    } else {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
  }
  if (o.all == !o.levelList.empty()) error = "give either --all or --level LIST";
  if (o.personsOnly && o.persons == 0) error = "--persons-only needs --persons 1 or more";
  return error.empty();
}

// With a trailing '/', or "" when the system will not say.
std::string ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string() + "/";
}

std::string CommandLine(int argc, char** argv) {
  std::string line = "quenby-autoplay";
  for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseArgs(argc, argv, o, error)) {
    std::fprintf(stderr, "quenby-autoplay: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  const std::string exeDir = ExecutableFolder();
  if (o.dataDir.empty()) o.dataDir = exeDir + "data";
  quenby::engine::DataProblems problems;
  const auto levels = quenby::LoadGameLevels(o.dataDir + "/levels.json", problems);
  if (!problems.Empty()) {
    std::fprintf(stderr, "quenby-autoplay: the levels cannot be read:\n%s",
                 problems.ToString().c_str());
    return 1;
  }
  const int count = static_cast<int>(levels.size());
  if (o.all) {
    for (int n = 1; n <= count; ++n) o.levels.push_back(n);
  } else if (!ParseLevels(o.levelList, count, o.levels, error)) {
    std::fprintf(stderr, "quenby-autoplay: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  for (int n : o.levels) {
    if (n > count) {
      std::fprintf(stderr, "quenby-autoplay: there is no level %d; %s has %d\n", n,
                   (o.dataDir + "/levels.json").c_str(), count);
      return 2;
    }
  }

  // Recordings go where asked, or, only to be checked, to a folder that goes away after.
  std::string recordings = o.recordings;
  std::optional<std::filesystem::path> scratch;
  if (recordings.empty() && o.verify) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "quenby-autoplay-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      std::fprintf(stderr, "quenby-autoplay: cannot make a temporary folder\n");
      return 1;
    }
    scratch = folder;
    recordings = folder;
  }
  std::string prefsFile;
  if (!recordings.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(recordings + "/prefs", ec);
    prefsFile = recordings + "/prefs/prefs.json";
    std::ofstream(prefsFile, std::ios::binary | std::ios::trunc) << AllClearedPrefs(count, o.drag);
    if (ec || !std::filesystem::exists(prefsFile)) {
      std::fprintf(stderr, "quenby-autoplay: cannot write %s\n", prefsFile.c_str());
      return 1;
    }
  }

  std::vector<LevelLine> lines;
  for (int n : o.levels) {
    LevelPlayOptions play;
    play.dataDir = o.dataDir;
    play.seed = o.seed;
    play.jobs = o.jobs;
    play.gridColumns = o.columns;
    play.gridRows = o.rows;
    play.progress = !o.quiet;
    play.dragAnywhere = o.drag;
    char name[32];
    std::snprintf(name, sizeof name, "/level-%02d.script", n);
    if (!recordings.empty()) play.recordingPath = recordings + name;
    if (!o.quiet) std::fprintf(stderr, "level %d: playing\n", n);
    LevelLine line;
    if (o.personsOnly) {
      line.autoplayed = false;
      line.play.index = n - 1;
      line.play.name = levels[static_cast<size_t>(n - 1)].levelName;
      line.play.lengthSeconds = levels[static_cast<size_t>(n - 1)].levelSecoundLength;
    } else {
      line.play = PlayLevel(play, n - 1);
    }
    if (o.persons > 0) {
      PersonSettings person;
      person.dragAnywhere = o.drag;
      if (!recordings.empty()) {
        std::snprintf(name, sizeof name, "/level-%02d-person.script", n);
        person.recordPath = recordings + name;
        person.recordHeader = quenby::RecordingHeader(o.seed, quenby::engine::DataHash(o.dataDir)) +
                              "# Level " + std::to_string(n) +
                              ", played by the first person-like player of quenby-autoplay, "
                              "continues and all.\n# Watch it: quenby --prefs PREFS --script "
                              "THIS_FILE, PREFS the recordings' prefs folder.\n";
      }
      line.person = PlayAsPerson(o.dataDir, o.seed, n - 1, o.persons, o.jobs, person);
    }
    if (line.play.cleared && !play.recordingPath.empty()) {
      line.recording.path = play.recordingPath;
      if (o.verify) {
        const RecordingCheckResult checked =
            CheckRecording(exeDir + "quenby", o.dataDir, o.seed, play.recordingPath, prefsFile,
                           line.play.continues);
        line.recording.checked = true;
        line.recording.ok = checked.ok;
        line.recording.why = checked.why;
      }
    }
    std::printf("%s\n", SummaryLine(line).c_str());
    for (const std::string& c : line.play.complaints) std::printf("    game log: %s\n", c.c_str());
    std::fflush(stdout);
    lines.push_back(std::move(line));
  }

  // The ramp on each figure there is: the difficulty, and the persons' continues.
  std::vector<std::pair<std::string, RampVerdict>> ramps;
  if (lines.size() >= 2) {
    if (!o.personsOnly) ramps.emplace_back("ramp", JudgeRamp(DifficultyFigures(lines)));
    if (o.persons > 0)
      ramps.emplace_back("ramp of the person's continues", JudgeRamp(PersonFigures(lines)));
  }
  for (const auto& [name, verdict] : ramps) {
    std::printf("%s: %s%s\n", name.c_str(), RampText(verdict, lines).c_str(),
                verdict.ok ? "" : "  << FAILS");
  }
  int status = 0;
  if (!o.report.empty()) {
    std::ofstream out(o.report, std::ios::binary | std::ios::trunc);
    out << MarkdownReport(lines, CommandLine(argc, argv));
    if (!out) {
      std::fprintf(stderr, "quenby-autoplay: cannot write %s\n", o.report.c_str());
      status = 1;
    }
  }
  if (!o.plot.empty() &&
      !WriteDifficultyChart(lines, o.plot, o.dataDir + "/fonts/game.ttf", error)) {
    std::fprintf(stderr, "quenby-autoplay: %s\n", error.c_str());
    status = 1;
  }
  if (scratch) {
    std::error_code ec;
    std::filesystem::remove_all(*scratch, ec);
  }
  bool allPass = true;
  int passed = 0;
  for (const LevelLine& l : lines) {
    allPass = allPass && Passes(l);
    passed += Passes(l) ? 1 : 0;
  }
  // The test command's summary reads this last line.
  std::printf("levels: %d passed, %d failed\n", passed, static_cast<int>(lines.size()) - passed);
  const bool rampOk =
      std::all_of(ramps.begin(), ramps.end(), [](const auto& r) { return r.second.ok; });
  // The nose in sight: the finger near it in at most 2 % of the frames of play, and no
  // widget ever over it, for the autoplayer and the persons alike.
  const Sight autoplayerSight = TotalSight(lines, false), personSight = TotalSight(lines, true);
  if (autoplayerSight.frames > 0)
    std::printf("sight, autoplayer: %s\n", SightText(autoplayerSight).c_str());
  if (personSight.frames > 0) std::printf("sight, persons: %s\n", SightText(personSight).c_str());
  const bool sightOk = autoplayerSight.FingerNearPercent() <= 2.0 &&
                       personSight.FingerNearPercent() <= 2.0 && autoplayerSight.covered == 0 &&
                       personSight.covered == 0;
  if (o.check && !sightOk) {
    std::printf(
        "check failed: the finger came within 100 px of the nose in more than 2 %% of the "
        "frames of play, or a widget was drawn over the nose\n");
    status = 1;
  }
  if (o.check && !rampOk) {
    std::printf(
        "check failed: the levels do not get harder one after another: a level is more than "
        "15 %% easier than the one before, or the rank correlation with the level order is "
        "below 0.9 over all of them or 0.8 over the later half\n");
    status = 1;
  }
  // A level that could not be played, or did not pass, is never a success: a script that
  // runs the tool without --check must not read "1 failed" as done.
  if (!allPass) {
    if (o.check) {
      std::printf(
          "check failed: a level above was not played, is not cleared without a continue, is "
          "beaten by standing still, or its replay does not clear in the game\n");
    }
    status = 1;
  }
  return status;
}
