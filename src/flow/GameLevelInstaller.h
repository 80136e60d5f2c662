// The authored level list (data/levels.json): one shared, read-only list whose index is
// the level index everywhere (saved progress, title display, spawning).
#pragma once

#include <string>
#include <vector>

#include "engine/data/DataReader.h"
#include "flow/GameLevel.h"

namespace quenby {

class GameLevelInstaller {
 public:
  // Reads dataDir/levels.json; every problem goes to `problems`; true when there was none.
  bool InstallBindings(const std::string& dataDir, engine::DataProblems& problems);

  std::vector<GameLevel::Settings> gameLevels;
};

}  // namespace quenby
