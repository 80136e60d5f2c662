// An optional installer a plant template can ask for: it binds the first ShotFacade found
// on the plant's own tree into the plant's context. Nothing in the game resolves that
// binding; it exists so a template can carry a pattern of its own.
#pragma once

#include "enemies/EnemyContext.h"

namespace quenby {

class EnemyInstaller {
 public:
  // Binds context.shotFacade to the first ShotFacade under the plant (or leaves it null).
  static void InstallBindings(EnemyContext& context);
};

}  // namespace quenby
