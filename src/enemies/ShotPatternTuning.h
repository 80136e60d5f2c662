// Tuning a shot pattern from a level's bullet entry, for the game's plants and the preview
// tool alike: the entry's tuning becomes the pattern's, field for field.
#pragma once

#include "enemies/BulletSettings.h"
#include "engine/bullets/ShotPattern.h"

namespace quenby {

// Copies the entry's ShotTuning (every field but bulletType and afterDelay) into the
// pattern, as authored and without checks: a pattern that cannot fire says so when fired.
void ApplyBulletSettings(engine::ShotPattern& pattern, const BulletSettings& settings);

}  // namespace quenby
