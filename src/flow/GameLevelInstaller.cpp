/*
 * Loads the level list and judges success by whether the problem count grew, so problems of
 * earlier files don't matter.
 */
#include "flow/GameLevelInstaller.h"

#include "flow/GameLevelReader.h"

namespace quenby {

bool GameLevelInstaller::InstallBindings(const std::string& dataDir,
                                         engine::DataProblems& problems) {
  const size_t before = problems.All().size();
  gameLevels = LoadGameLevels(dataDir + "/levels.json", problems);
  return problems.All().size() == before;
}

}  // namespace quenby
