// Visual effects: particle emitters (trails, confetti) and the shatter effect that breaks a
// sprite's own picture into flying, fading fragments.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/ParticleSettings.h"
#include "engine/fx/Shatter.h"
#include "engine/fx/ShatterSettings.h"
