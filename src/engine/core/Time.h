// Game time: a frame is a fixed 1/60 s of game time and a physics step a fixed 1/50 s,
// whatever the display's refresh rate, so every per-frame rule plays the same everywhere.
#pragma once

#include <cstdint>

namespace quenby::engine {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kPhysicsStepSeconds = 1.0 / 50.0;

// The clock of the running game. It advances only in Engine::RunFrame, and not at all
// while the app is in the background.
struct GameClock {
  int64_t frame = 0;     // frames run so far
  double seconds = 0.0;  // game time at the start of the current frame
  float deltaSeconds = static_cast<float>(kFrameSeconds);  // duration of the current frame

  int64_t Milliseconds() const { return static_cast<int64_t>(seconds * 1000.0 + 0.5); }
};

}  // namespace quenby::engine
