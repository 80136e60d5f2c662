/*
 * Stands in for a vibrator: each pattern is kept in play order and logged, nothing more.
 */
#include "engine/backend/headless/HeadlessHaptics.h"

namespace quenby::engine {

void HeadlessHaptics::Initialize() { log_.Info("Haptics initialized (none on this device)"); }

void HeadlessHaptics::Play(HapticKind kind) {
  played_.push_back(kind);
  log_.Info("Haptic {0}", HapticKindName(kind));
}

}  // namespace quenby::engine
