/*
 * Searches the plant's node tree for a ShotFacade and stores the result, null included.
 */
#include "enemies/EnemyInstaller.h"

#include "enemies/ShotFacade.h"
#include "engine/scene/Scene.h"

namespace quenby {

void EnemyInstaller::InstallBindings(EnemyContext& context) {
  context.shotFacade = context.GetNode().GetComponentInChildren<ShotFacade>();
}

}  // namespace quenby
