// The player's vibration switch in front of the device's haptics: while off, patterns go
// nowhere (and the device logs none); the device is still initialised, so switching on
// later works at once.
#pragma once

#include "engine/platform/IHaptics.h"

namespace quenby::engine {

class HapticsSwitch : public IHaptics {
 public:
  // `device` may be null (no haptics at all).
  explicit HapticsSwitch(IHaptics* device = nullptr) : device_(device) {}

  void SetDevice(IHaptics* device) { device_ = device; }
  IHaptics* Device() const { return device_; }
  void SetOn(bool on) { on_ = on; }
  bool IsOn() const { return on_; }

  void Initialize() override {
    if (device_ != nullptr) device_->Initialize();
  }
  void Play(HapticKind kind) override {
    if (on_ && device_ != nullptr) device_->Play(kind);
  }

 private:
  IHaptics* device_;
  bool on_ = true;
};

}  // namespace quenby::engine
