// Haptics through SDL: the device's haptic motor where there is one (a phone's vibrator),
// else a game controller's rumble, else nothing but a log line. The three patterns differ
// in strength and length so they stay distinct on a plain rumble motor.
#pragma once

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace quenby::engine {

class SdlHaptics : public IHaptics {
 public:
  explicit SdlHaptics(Log& log) : log_(log) {}
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  // Opens the first haptic device or rumbling controller; logs which (or that none).
  void Initialize() override;
  // Plays a pattern: Success (light, 60 ms), Failure (strong, 250 ms), MediumImpact (40 ms).
  void Play(HapticKind kind) override;

 private:
  Log& log_;
  bool started_ = false;
  SDL_Haptic* haptic_ = nullptr;
  SDL_GameController* controller_ = nullptr;
};

}  // namespace quenby::engine
