// Tweens on game time: moves of local coordinates (also from-mode), getter/setter tweens,
// loops with yoyo, named ease curves, kill, and additive position shakes that always
// return a node exactly to rest.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
