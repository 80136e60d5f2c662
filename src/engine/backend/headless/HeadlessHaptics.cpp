#include "engine/backend/headless/HeadlessHaptics.h"

namespace quenby::engine {

const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Success:
      return "Success";
    case HapticKind::Failure:
      return "Failure";
    case HapticKind::MediumImpact:
      return "MediumImpact";
  }
  return "Unknown";
}

void HeadlessHaptics::Initialize() { log_.Info("Haptics initialized (none on this device)"); }

void HeadlessHaptics::Play(HapticKind kind) {
  played_.push_back(kind);
  log_.Info("Haptic {0}", HapticKindName(kind));
}

}  // namespace quenby::engine
