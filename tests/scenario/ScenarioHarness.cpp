/*
 * Starts the game binary as a child process and gathers what it leaves behind into a ScenarioRun.
 * Scenario::Run writes the script to disk, builds the arguments and environment, forks, polls
 * until the child ends and then reads the output files back; the ScenarioRun queries only search
 * or parse that result. Script, log and output streams get a new file name for each run, while the
 * preference and working folders are shared by the runs of one Scenario, so later runs see what
 * earlier ones left.
 */
#include "scenario/ScenarioHarness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace quenby::testing {

namespace fs = std::filesystem;

// A final newline adds no empty line, but a blank line in the middle is kept: "a\n\nb\n" gives
// "a", "" and "b", and an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

namespace {

// Far beyond any scripted run; only a hang gets here.
constexpr auto kHangLimit = std::chrono::seconds(240);

// The script's dump and screenshot paths, read the same simple way the game reads them.
std::vector<std::pair<std::string, std::string>> OutputsOf(const std::string& script) {
  std::vector<std::pair<std::string, std::string>> outputs;
  for (const std::string& raw : SplitLines(script)) {
    // Without a '#', find returns npos and substr keeps the whole line.
    std::istringstream in(raw.substr(0, raw.find('#')));
    std::string time, verb, path;
    // "500 dump title.json" yields {"dump", "title.json"}. The time is read only to get past it,
    // and a path ends at the first blank.
    if (in >> time >> verb >> path && (verb == "dump" || verb == "screenshot")) {
      outputs.emplace_back(verb, path);
    }
  }
  return outputs;
}

}  // namespace

std::string ReadFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream text;
  // An empty file only sets the fail bit on the target stream, so the result is still "".
  text << in.rdbuf();
  return text.str();
}

// Pass the last hit plus one as `from` to find the next match; a `from` past the end finds
// nothing.
std::optional<size_t> ScenarioRun::FindLine(std::string_view text, size_t from) const {
  for (size_t i = from; i < log.size(); ++i) {
    if (log[i].find(text) != std::string::npos) return i;
  }
  return std::nullopt;
}

size_t ScenarioRun::CountLines(std::string_view text) const {
  size_t count = 0;
  // A line counts once, however often the text occurs in it.
  for (const std::string& line : log) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

const nlohmann::json& ScenarioRun::Dump(const std::string& name) const {
  // Static, because the function returns a reference that must outlive the call.
  static const nlohmann::json kNull;
  auto it = dumps.find(name);
  if (it == dumps.end()) {
    // This failure is non-fatal: the test is marked as failed but goes on with the null value.
    ADD_FAILURE() << "the run wrote no dump '" << name << "' (exit " << exitCode << ")\nstderr:\n"
                  << err << "\nlog:\n"
                  << LogText();
    return kNull;
  }
  return it->second;
}

std::string ScenarioRun::LogText() const {
  std::string text;
  for (const std::string& line : log) text += line + "\n";
  return text;
}

nlohmann::json ScenarioRun::PrefsJson() const {
  if (prefs.empty()) return nullptr;
  return nlohmann::json::parse(prefs, nullptr, false);
}

Scenario::Scenario() {
  // root_ is already set here, since its initialiser in the class runs before this body.
  prefsDir_ = root_ / "prefs";
  workDir_ = root_ / "work";
  fs::create_directories(prefsDir_);
  fs::create_directories(workDir_);
  fs::create_directories(root_ / "xdg");
}

ScenarioRun Scenario::Run(const std::string& script, const ScenarioOptions& options) {
  ScenarioRun run;
  // The first run uses run1.log, the second run2.log, so a run that writes no log is not credited
  // with an earlier one's.
  const std::string tag = "run" + std::to_string(++runs_);
  const fs::path scriptPath = root_ / (tag + ".script");
  const fs::path logPath = root_ / (tag + ".log");
  const fs::path outPath = root_ / (tag + ".out");
  const fs::path errPath = root_ / (tag + ".err");
  { std::ofstream(scriptPath, std::ios::binary) << script; }
  const auto outputs = OutputsOf(script);
  for (const auto& [verb, path] : outputs) {
    std::error_code ignored;
    // Outputs of an earlier run are removed first, so a file found afterwards was written by this
    // run. The error code keeps a missing file from throwing.
    fs::remove(fs::path(path).is_absolute() ? fs::path(path) : workDir_ / path, ignored);
  }

  std::vector<std::string> args = {
      QUENBY_BINARY, "--headless",
      "--data",      options.dataDir.empty() ? QUENBY_DATA_DIR : options.dataDir,
      "--seed",      std::to_string(options.seed)};
  if (options.withPrefs) {
    args.push_back("--prefs");
    args.push_back(prefsDir_.string());
  }
  if (options.withLog) {
    args.push_back("--log");
    args.push_back(options.logPath.empty() ? logPath.string() : options.logPath);
  }
  // Relies on --headless being at index 1, so it must come before the X wrapper is inserted at the
  // front, which shifts every argument.
  if (options.window) args.erase(args.begin() + 1);
  if (options.xServer) {
    // Numbers from 150 up, clear of the window scripts' servers that start from 99 at
    // the same time.
    args.insert(args.begin(),
                {"/usr/bin/xvfb-run", "-a", "-n", "150", "-s", "-screen 0 720x1280x24"});
  }
  if (options.withScript) {
    args.push_back("--script");
    args.push_back(scriptPath.string());
  }
  if (options.seconds) {
    // The stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream seconds;
    seconds << *options.seconds;
    args.push_back("--seconds");
    args.push_back(seconds.str());
  }
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

  // Everything the child needs is prepared here: after fork it may only call
  // async-signal-safe functions.
  std::vector<std::string> env;
  // Later sources win: these defaults, then options.env, then options.emptyEnv. All of them
  // replace what the test process inherited.
  std::map<std::string, std::string> overrides = {{"SDL_VIDEODRIVER", "dummy"},
                                                  {"SDL_AUDIODRIVER", "dummy"},
                                                  {"SDL_RENDER_DRIVER", "software"},
                                                  {"XDG_DATA_HOME", (root_ / "xdg").string()},
                                                  // The texts are read in English whatever
                                                  // the machine's own language is.
                                                  {"LANG", "C.UTF-8"},
                                                  {"LANGUAGE", ""},
                                                  {"QUENBY_LANG", ""}};
  if (options.xServer) {
    // The system's X, D-Bus and OpenGL libraries keep some state to the end of the
    // process, part of it in libraries already unloaded by then, which no suppression can
    // name. The game's own memory is checked by its headless and dummy-window runs.
    const char* asan = std::getenv("ASAN_OPTIONS");
    overrides["ASAN_OPTIONS"] =
        std::string(asan != nullptr && *asan != '\0' ? asan + std::string(":") : "") +
        "detect_leaks=0";
  }
  for (const auto& [name, value] : options.env) overrides[name] = value;
  for (const std::string& name : options.emptyEnv) overrides[name] = "";
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // An inherited variable is dropped even when its override is empty, which is how an empty
    // value in options.env unsets it for the child.
    if (!overrides.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : overrides) {
    const bool empty =
        std::find(options.emptyEnv.begin(), options.emptyEnv.end(), name) != options.emptyEnv.end();
    // LANGUAGE with "" is left out altogether, while a name in emptyEnv is passed as "NAME=".
    if (!value.empty() || empty) env.push_back(name + "=" + value);
  }
  std::vector<char*> argv;
  // These pointers refer into the strings of args and env, so neither vector may change before
  // execve.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  const pid_t pid = fork();
  if (pid == 0) {
    // The binary is looked up after this chdir and without a PATH search, so a relative path would
    // be resolved from the working folder.
    if (chdir(workDir_.c_str()) != 0 || outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 ||
        dup2(errFd, 2) < 0) {
      // _exit skips the exit handlers and buffered output copied from the test process. Status 126
      // means the setup failed, 127 below that the program could not be started.
      _exit(126);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (outFd >= 0) close(outFd);
  if (errFd >= 0) close(errFd);
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The blocking wait collects the killed child, so no zombie stays behind.
      waitpid(pid, &status, 0);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by a signal keeps exitCode at -1, so a crash cannot pass for a normal exit.
  if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);

  // Only the run's own log file is read, so the log is empty after NoLog or LogTo.
  run.log = SplitLines(ReadFileText(logPath));
  run.out = ReadFileText(outPath);
  run.err = ReadFileText(errPath);
  run.prefs = ReadFileText(prefsDir_ / "prefs.json");
  for (const std::string& line : SplitLines(ReadFileText(prefsDir_ / "analytics.jsonl"))) {
    if (line.empty()) continue;
    // With exceptions off, a malformed line becomes a discarded value instead of a throw.
    run.analytics.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  for (const auto& [verb, path] : outputs) {
    const fs::path full = fs::path(path).is_absolute() ? fs::path(path) : workDir_ / path;
    // A missing output is skipped here; Dump reports it once a test asks for it.
    if (!fs::exists(full)) continue;
    if (verb == "screenshot") {
      run.screenshots.push_back(full);
    } else {
      run.dumps[path] = nlohmann::json::parse(ReadFileText(full), nullptr, false);
    }
  }
  return run;
}

}  // namespace quenby::testing
