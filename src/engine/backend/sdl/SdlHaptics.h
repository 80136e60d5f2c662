// Haptics through SDL: the device's haptic motor where there is one (a phone's vibrator),
// else a game controller's rumble, else nothing but a log line. How each pattern feels is
// authored (HapticPatterns).
#pragma once

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/HapticPatterns.h"
#include "engine/platform/IHaptics.h"

namespace quenby::engine {

class SdlHaptics : public IHaptics {
 public:
  SdlHaptics(Log& log, const HapticPatterns& patterns) : log_(log), patterns_(patterns) {}
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  // Opens the first haptic device or rumbling controller; logs which (or that none).
  void Initialize() override;
  // Plays a pattern at its authored strength and length; logs "Haptic <kind>".
  void Play(HapticKind kind) override;

 private:
  Log& log_;
  HapticPatterns patterns_;
  bool started_ = false;
  SDL_Haptic* haptic_ = nullptr;
  SDL_GameController* controller_ = nullptr;
  bool vibration_ = false;  // a browser page's navigator.vibrate
};

}  // namespace quenby::engine
