#include "engine/bullets/ShotTuning.h"

namespace quenby::engine {

void ReadShotTuning(DataReader& r, ShotTuning& out) {
  r.ReadOptional("bulletNum", out.bulletNum);
  r.ReadOptional("bulletSpeed", out.bulletSpeed);
  r.ReadOptional("accelerationSpeed", out.accelerationSpeed);
  r.ReadOptional("useMaxSpeed", out.useMaxSpeed);
  r.ReadOptional("maxSpeed", out.maxSpeed);
  r.ReadOptional("useMinSpeed", out.useMinSpeed);
  r.ReadOptional("minSpeed", out.minSpeed);
  r.ReadOptional("accelerationTurn", out.accelerationTurn);
  r.ReadOptional("usePauseAndResume", out.usePauseAndResume);
  r.ReadOptional("pauseTime", out.pauseTime);
  r.ReadOptional("resumeTime", out.resumeTime);
}

}  // namespace quenby::engine
