// What a level tunes of a shot pattern: how many bullets it fires, how fast, and how they
// speed up, turn and pause. The one list of these fields: a level's shot entry carries
// them, a shot pattern runs on them, and one function reads them from data.
#pragma once

#include <cstdint>

#include "engine/data/DataReader.h"

namespace quenby::engine {

// Taken as authored, without checks: a pattern that cannot fire says so when fired. A
// fresh record is 10 bullets at 2 units/s with no acceleration, no caps and no pause.
struct ShotTuning {
  int32_t bulletNum = 10;          // bullets per firing
  float bulletSpeed = 2.0f;        // world units per second
  float accelerationSpeed = 0.0f;  // units per second, per second
  bool useMaxSpeed = false;
  float maxSpeed = 0.0f;  // units per second
  bool useMinSpeed = false;
  float minSpeed = 0.0f;          // units per second
  float accelerationTurn = 0.0f;  // degrees per second
  bool usePauseAndResume = false;
  float pauseTime = 0.0f;   // seconds after firing at which a bullet stops
  float resumeTime = 0.0f;  // seconds after firing at which it moves again
};

// Reads each field the object has, by its name ("bulletNum", ...); an absent field keeps
// its value.
void ReadShotTuning(DataReader& reader, ShotTuning& out);

}  // namespace quenby::engine
