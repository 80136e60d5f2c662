// The device's vibrations: a few named patterns the game asks for, which the backend plays
// on what the device has (a phone's vibrator, a gamepad's rumble) or only logs.
#pragma once

namespace quenby::engine {

enum class HapticKind { Success, Failure, MediumImpact };

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Initialize() = 0;
  virtual void Play(HapticKind kind) = 0;
};

}  // namespace quenby::engine
