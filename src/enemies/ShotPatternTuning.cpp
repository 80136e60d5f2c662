#include "enemies/ShotPatternTuning.h"

namespace quenby {

void ApplyBulletSettings(engine::ShotPattern& pattern, const BulletSettings& settings) {
  pattern.bulletNum = settings.bulletNum;
  pattern.bulletSpeed = settings.bulletSpeed;
  pattern.accelerationSpeed = settings.accelerationSpeed;
  pattern.useMaxSpeed = settings.useMaxSpeed;
  pattern.maxSpeed = settings.maxSpeed;
  pattern.useMinSpeed = settings.useMinSpeed;
  pattern.minSpeed = settings.minSpeed;
  pattern.accelerationTurn = settings.accelerationTurn;
  pattern.usePauseAndResume = settings.usePauseAndResume;
  pattern.pauseTime = settings.pauseTime;
  pattern.resumeTime = settings.resumeTime;
}

}  // namespace quenby
