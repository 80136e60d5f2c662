// A fingerprint of what the game's rules simulate: the clock, the random source's state,
// every bullet in flight (id, position, velocity) in storage order, and the nose (position,
// velocity). Floats are taken by their bits, so two runs that agree on it have computed
// the same numbers, and the smallest drift in a draw or a bullet's step changes it.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace quenby::engine {

class Engine;

// FNV-1a (64 bits) of the engine's simulated state and the nose's; nosePosition in world
// units, noseVelocity in world units per second.
uint64_t SimulationHash(const Engine& engine, Vec2 nosePosition, Vec2 noseVelocity);

}  // namespace quenby::engine
