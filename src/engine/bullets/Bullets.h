// The bullet-pattern library: the shot controller that fires a plant's patterns in sequence,
// the pattern kinds (N-way, aimed, circle, homing, linear, overtaking, paint, random,
// sine-wave, spiral, spread, waving), and the pooled bullets updated as columns every frame
// and tested against the nose.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/bullets/BulletPool.h"
#include "engine/bullets/BulletSpawn.h"
#include "engine/bullets/PaintPicture.h"
#include "engine/bullets/ShotController.h"
#include "engine/bullets/ShotPattern.h"
#include "engine/bullets/ShotPatternConfig.h"
#include "engine/bullets/ShotPatternContext.h"
