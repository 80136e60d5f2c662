/*
 * Overwrites a pattern's tuning with that of a bullet entry.
 */
#include "enemies/ShotPatternTuning.h"

namespace quenby {

void ApplyBulletSettings(engine::ShotPattern& pattern, const BulletSettings& settings) {
  // Assigning through the base reference replaces only the ShotTuning part.
  static_cast<engine::ShotTuning&>(pattern) = settings;
}

}  // namespace quenby
