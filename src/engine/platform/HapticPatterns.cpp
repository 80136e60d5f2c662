#include "engine/platform/HapticPatterns.h"

namespace quenby::engine {

const HapticPatterns::Pattern& HapticPatterns::Of(HapticKind kind) const {
  switch (kind) {
    case HapticKind::Success:
      return success;
    case HapticKind::Failure:
      return failure;
    case HapticKind::MediumImpact:
      break;
  }
  return mediumImpact;
}

namespace {

void ReadPattern(DataReader& reader, const char* field, HapticPatterns::Pattern& out) {
  std::optional<DataReader> pattern = reader.Object(field);
  if (!pattern) return;
  if (pattern->Read("strength", out.strength) && (out.strength < 0.0f || out.strength > 1.0f)) {
    pattern->FieldProblem("strength", "must be from 0 to 1, found " + std::to_string(out.strength));
  }
  if (pattern->Read("milliseconds", out.milliseconds) && out.milliseconds <= 0) {
    pattern->FieldProblem("milliseconds",
                          "must be above 0, found " + std::to_string(out.milliseconds));
  }
  pattern->RejectUnknownFields();
}

}  // namespace

bool ReadHapticPatterns(DataReader& reader, HapticPatterns& out) {
  const size_t before = reader.Problems().All().size();
  if (!reader.RequireObject()) return false;
  ReadPattern(reader, "Success", out.success);
  ReadPattern(reader, "Failure", out.failure);
  ReadPattern(reader, "MediumImpact", out.mediumImpact);
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

bool LoadHapticPatterns(const std::string& dataDir, HapticPatterns& out, DataProblems& problems) {
  const std::string file = dataDir + "/haptics.json";
  const nlohmann::json doc = LoadJsonFile(file, problems);
  if (doc.is_null()) return false;
  DataReader reader(doc, file, problems);
  return ReadHapticPatterns(reader, out);
}

}  // namespace quenby::engine
