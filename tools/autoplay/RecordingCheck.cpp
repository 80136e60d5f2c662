/*
 * Replays a recorded script in the real game, run headless as a child process in a temporary
 * folder, and judges the run by its log. The replay passes when the game exits normally, clears
 * the level exactly once and counts as many hits as the caller expects. The folder holds the prefs
 * and the log, and is removed once the verdict is in.
 */
#include "autoplay/RecordingCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace quenby::autoplay {

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

// Builds the prefs as JSON text, with both level entries set to the same number. The drag entry is
// left out entirely when the option is off.
std::string AllClearedPrefs(int levels, bool dragAnywhere) {
  const std::string n = std::to_string(levels);
  return "{\n  \"ClearedLevel\": {\"type\": \"int\", \"value\": " + n +
         "},\n  \"SelectLevel\": {\"type\": \"int\", \"value\": " + n + "}" +
         (dragAnywhere ? ",\n  \"DragAnywhereOn\": {\"type\": \"int\", \"value\": 1}" : "") +
         "\n}\n";
}

RecordingCheckResult CheckRecording(const std::string& quenby, const std::string& dataDir,
                                    uint64_t seed, const std::string& script,
                                    const std::string& prefsFile, int deaths) {
  RecordingCheckResult result;
  std::string folder = (std::filesystem::temp_directory_path() / "quenby-replay-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so `folder` holds the real path from
  // here on.
  if (mkdtemp(folder.data()) == nullptr) {
    result.why = "cannot make a temporary folder";
    return result;
  }
  std::error_code ec;
  // The game gets a copy in its own folder, so whatever it saves there leaves the caller's file
  // alone.
  std::filesystem::copy_file(prefsFile, folder + "/prefs.json", ec);
  const std::string log = folder + "/run.log";
  std::vector<std::string> args = {quenby,     "--headless", "--data", dataDir,
                                   "--prefs",  folder,       "--seed", std::to_string(seed),
                                   "--script", script,       "--log",  log};
  // These pointers reach into the strings of `args`, which must stay unchanged until the spawn;
  // the list ends with a null, as exec requires. The environment below follows the same rule.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The game's own environment, with the headless drivers the tests use.
  std::vector<std::string> env;
  // Inherited driver settings are dropped before the dummy ones are added, so neither name appears
  // twice.
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
        std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
      env.emplace_back(*e);
  }
  env.emplace_back("SDL_VIDEODRIVER=dummy");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno, so the message is made from the
  // returned value.
  const int spawned =
      posix_spawn(&pid, quenby.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0) {
    result.why = "cannot run " + quenby + ": " + std::strerror(spawned);
  } else if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.why = quenby + " did not end normally on the replay";
  } else {
    // Read only after the game has ended, when the log is complete.
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string lines = text.str();
    const size_t hits = Count(lines, "to PlayerStateDeath");
    const size_t clears =
        Count(lines, "GameState Changing state from GameStateGame to GameStateCleared");
    if (clears != 1) {
      result.why = "the game did not clear the level on the replay";
    } else if (hits != static_cast<size_t>(deaths)) {
      // A clear alone is not enough: a different number of hits shows that the replay took another
      // course than the recorded run.
      result.why = "the nose was hit " + std::to_string(hits) + " times on the replay, " +
                   std::to_string(deaths) + " in the autoplayer's run";
    } else {
      result.ok = true;
    }
  }
  // Reached after success and failure alike; the error code keeps a failed removal from throwing.
  std::filesystem::remove_all(folder, ec);
  return result;
}

}  // namespace quenby::autoplay
