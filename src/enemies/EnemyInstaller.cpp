#include "enemies/EnemyInstaller.h"

#include "enemies/ShotFacade.h"

namespace quenby {

void EnemyInstaller::InstallBindings(EnemyContext& context) {
  context.shotFacade = context.GetNode().GetComponentInChildren<ShotFacade>();
}

}  // namespace quenby
