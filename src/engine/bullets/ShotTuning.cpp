/*
 * Reads a level's tuning fields into a ShotTuning one by one, checking each against its own bounds
 * and never against another field.
 */
#include "engine/bullets/ShotTuning.h"

#include "engine/data/DataBounds.h"

namespace quenby::engine {

void ReadShotTuning(DataReader& r, ShotTuning& out) {
  // 0 is accepted here; the count is judged at firing, where ShotKindRunner::Check refuses it and
  // Paint ignores it.
  r.ReadOptionalInRange("bulletNum", out.bulletNum, 0, bounds::kBullets);
  r.ReadOptionalInRange("bulletSpeed", out.bulletSpeed, 0.0f, bounds::kSpeed);
  r.ReadOptionalInRange("accelerationSpeed", out.accelerationSpeed, -bounds::kSpeed,
                        bounds::kSpeed);
  r.ReadOptional("useMaxSpeed", out.useMaxSpeed);
  // Read whether or not useMaxSpeed is on, so a cap can stay in the data while switched off.
  r.ReadOptionalInRange("maxSpeed", out.maxSpeed, -bounds::kSpeed, bounds::kSpeed);
  r.ReadOptional("useMinSpeed", out.useMinSpeed);
  r.ReadOptionalInRange("minSpeed", out.minSpeed, -bounds::kSpeed, bounds::kSpeed);
  r.ReadOptionalInRange("accelerationTurn", out.accelerationTurn, -bounds::kTurn, bounds::kTurn);
  r.ReadOptional("usePauseAndResume", out.usePauseAndResume);
  // A negative pause time is a window the bullets ignore, kept as authored.
  r.ReadOptionalInRange("pauseTime", out.pauseTime, -bounds::kSeconds, bounds::kSeconds);
  r.ReadOptionalInRange("resumeTime", out.resumeTime, -bounds::kSeconds, bounds::kSeconds);
}

}  // namespace quenby::engine
