// How each haptic pattern feels on a rumble motor (a phone's vibrator or a controller):
// its strength and length, authored in data/haptics.json. The patterns differ in both so
// they stay distinct on a plain motor.
#pragma once

#include <string>

#include "engine/data/DataReader.h"
#include "engine/platform/IHaptics.h"

namespace quenby::engine {

struct HapticPatterns {
  struct Pattern {
    float strength = 0.0f;  // 0..1 of the motor's full force, e.g. 0.35
    int milliseconds = 0;   // above 0, e.g. 60
  };

  Pattern success;
  Pattern failure;
  Pattern mediumImpact;

  // The pattern played for a kind.
  const Pattern& Of(HapticKind kind) const;
};

// "Success", "Failure" or "MediumImpact": the kind's name in haptics.json and the log.
const char* HapticKindName(HapticKind kind);

// Reads {"Success": {...}, "Failure": {...}, "MediumImpact": {...}}; true without problems.
bool ReadHapticPatterns(DataReader& reader, HapticPatterns& out);
inline constexpr const char* kHapticPatternsFile = "haptics.json";

// Reads <dataDir>/haptics.json; true without problems.
bool LoadHapticPatterns(const std::string& dataDir, HapticPatterns& out, DataProblems& problems);

}  // namespace quenby::engine
