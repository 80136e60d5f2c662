// Plays a written replay in the game itself (`quenby --headless`, the binary next to the
// tool) and checks that it goes as the autoplayer's own copy went: the level cleared, the
// nose hit exactly as often. That the two agree is what makes a replay worth watching.
#pragma once

#include <cstdint>
#include <string>

namespace quenby::autoplay {

struct ReplayCheckResult {
  bool ok = false;
  std::string why;  // what differed, or why the game could not be run
};

// `prefsFile`: the preference file the replay needs (every level cleared), copied into a
// fresh folder for the run, so the replay can be checked again and again.
ReplayCheckResult CheckReplay(const std::string& quenby, const std::string& dataDir, uint64_t seed,
                              const std::string& script, const std::string& prefsFile, int deaths);

// The preference file of a replay folder: every one of `levels` levels cleared.
std::string AllClearedPrefs(int levels);

}  // namespace quenby::autoplay
