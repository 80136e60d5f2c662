// Haptics of a device without a vibrator: logs each pattern the game plays, so a scripted
// run shows when the player would have felt it.
#pragma once

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/HapticPatterns.h"
#include "engine/platform/IHaptics.h"

namespace quenby::engine {

class HeadlessHaptics : public IHaptics {
 public:
  explicit HeadlessHaptics(Log& log) : log_(log) {}

  // Logs "Haptics initialized (none on this device)".
  void Initialize() override;
  // Logs "Haptic <kind>", e.g. "Haptic MediumImpact".
  void Play(HapticKind kind) override;
  // Every pattern played, in order (for tests).
  const std::vector<HapticKind>& Played() const { return played_; }

 private:
  Log& log_;
  std::vector<HapticKind> played_;
};

}  // namespace quenby::engine
