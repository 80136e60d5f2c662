// What stopping a particle emitter does to the particles already in the air.
#pragma once

namespace quenby::engine {

enum class StopMode {
  StopEmitting,          // live particles live out their time
  StopEmittingAndClear,  // live particles vanish at once
};

}  // namespace quenby::engine
