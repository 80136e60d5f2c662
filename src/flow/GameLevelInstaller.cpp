/*
 * Fills the level list from the data directory and judges success by newly added problems alone,
 * ignoring ones reported earlier.
 */
#include "flow/GameLevelInstaller.h"

#include "flow/GameLevelReader.h"

namespace quenby {

bool GameLevelInstaller::InstallBindings(const std::string& dataDir,
                                         engine::DataProblems& problems) {
  const size_t before = problems.Count();
  gameLevels = LoadGameLevels(dataDir + "/levels.json", problems);
  return problems.Count() == before;
}

}  // namespace quenby
