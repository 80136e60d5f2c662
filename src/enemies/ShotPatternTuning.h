// Tuning a shot pattern from a level's bullet entry: the one place that says which record
// field goes to which pattern parameter, for the game's plants and the preview tool alike.
#pragma once

#include "enemies/BulletSettings.h"
#include "engine/bullets/ShotPattern.h"

namespace quenby {

// Copies every field of the entry except bulletType and afterDelay into the pattern, as
// authored and without checks: a pattern that cannot fire says so itself when fired.
void ApplyBulletSettings(engine::ShotPattern& pattern, const BulletSettings& settings);

}  // namespace quenby
