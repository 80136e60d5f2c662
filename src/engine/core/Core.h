// The engine's core: small maths types, the engine log with numbered placeholders, the one
// seeded random source and the fixed game-time clock.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
