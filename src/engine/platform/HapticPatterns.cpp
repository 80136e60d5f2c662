/*
 * Reads the strength and length of each haptic kind from JSON and picks the pattern for a kind;
 * HapticKindName also supplies the JSON field names, so renaming one changes the file format.
 */
#include "engine/platform/HapticPatterns.h"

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

const HapticPatterns::Pattern& HapticPatterns::Of(HapticKind kind) const {
  switch (kind) {
    case HapticKind::Success:
      return success;
    case HapticKind::Failure:
      return failure;
    case HapticKind::MediumImpact:
      // Falls to the return below, which a value outside the enum reaches too.
      break;
  }
  return mediumImpact;
}

namespace {

void ReadPattern(DataReader& reader, const char* field, HapticPatterns::Pattern& out) {
  std::optional<DataReader> pattern = reader.Object(field);
  // Without the object, out keeps what it held: a default Pattern stays at strength 0 and 0 ms.
  if (!pattern) return;
  pattern->ReadInRange("strength", out.strength, 0.0f, 1.0f);
  // Longer than a few seconds is a stuck motor, not a pattern.
  pattern->ReadInRange("milliseconds", out.milliseconds, 1, 5000);
  pattern->RejectUnknownFields();
}

}  // namespace

bool ReadHapticPatterns(DataReader& reader, HapticPatterns& out) {
  // The list may already hold problems, so success means no growth: 2 before and 3 after gives
  // false. Patterns are filled in place, so a false result can leave out partly changed.
  const size_t before = reader.Problems().Count();
  if (!reader.RequireObject()) return false;
  ReadPattern(reader, HapticKindName(HapticKind::Success), out.success);
  ReadPattern(reader, HapticKindName(HapticKind::Failure), out.failure);
  ReadPattern(reader, HapticKindName(HapticKind::MediumImpact), out.mediumImpact);
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

bool LoadHapticPatterns(const std::string& dataDir, HapticPatterns& out, DataProblems& problems) {
  return ReadDataFile(dataDir + "/" + kHapticPatternsFile, problems,
                      [&](DataReader& reader) { return ReadHapticPatterns(reader, out); });
}

}  // namespace quenby::engine
