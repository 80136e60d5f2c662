/*
 * Plays the pollen sound when the bullet pool's spawn count has changed since the last tick.
 */
#include "enemies/PollenSound.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"

namespace quenby {

// Starting from the current count keeps earlier bullets silent.
PollenSound::PollenSound(engine::Engine& engine)
    : engine_(engine), heard_(engine.bullets.SpawnedCount()) {}

void PollenSound::Tick() {
  const uint64_t spawned = engine_.bullets.SpawnedCount();
  if (spawned == heard_) return;
  heard_ = spawned;
  engine_.sound.Play(sounds::kPollen);
}

}  // namespace quenby
