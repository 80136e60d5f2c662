// Replays a written recording in the game itself (`quenby --headless`, the binary next to
// the tool) and checks that it goes as the autoplayer's own copy went: the level cleared,
// the nose hit exactly as often. That the two agree is what makes a recording worth
// watching.
#pragma once

#include <cstdint>
#include <string>

namespace quenby::autoplay {

struct RecordingCheckResult {
  bool ok = false;
  std::string why;  // what differed, or why the game could not be run
};

// `prefsFile`: the preference file the recording needs (every level cleared), copied into a
// fresh folder for the run, so the recording can be checked again and again.
RecordingCheckResult CheckRecording(const std::string& quenby, const std::string& dataDir,
                                    uint64_t seed, const std::string& script,
                                    const std::string& prefsFile, int deaths);

// The preference file of a recordings folder: every one of `levels` levels cleared, and
// with `dragAnywhere` the drag control switched on.
std::string AllClearedPrefs(int levels, bool dragAnywhere = false);

}  // namespace quenby::autoplay
