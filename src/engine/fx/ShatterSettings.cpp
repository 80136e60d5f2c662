#include "engine/fx/ShatterSettings.h"

#include <string>

namespace quenby::engine {

namespace {

std::string Number(float v) {
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void ReadInRange(DataReader& r, std::string_view field, float& out, float min, float max) {
  float v = out;
  if (!r.Read(field, v)) return;
  if (v < min || v > max) {
    r.FieldProblem(field,
                   "must lie in " + Number(min) + ".." + Number(max) + ", found " + Number(v));
    return;
  }
  out = v;
}

void ReadCount(DataReader& r, std::string_view field, int& out) {
  int v = out;
  if (!r.Read(field, v)) return;
  if (v < 1 || v > 16) {
    r.FieldProblem(field, "must lie in 1..16, found " + std::to_string(v));
    return;
  }
  out = v;
}

void ReadRange(DataReader& r, std::string_view field, Vec2& out) {
  Vec2 v = out;
  if (!r.Read(field, v)) return;
  if (v.x > v.y) {
    r.FieldProblem(field, "the minimum " + Number(v.x) + " is above the maximum " + Number(v.y));
    return;
  }
  out = v;
}

}  // namespace

bool ReadShatterSettings(DataReader& reader, ShatterSettings& out) {
  const size_t before = reader.Problems().All().size();
  if (!reader.IsObject()) {
    reader.Problem("expected an object with the shatter settings");
    return false;
  }
  ReadCount(reader, "columns", out.columns);
  ReadCount(reader, "rows", out.rows);
  // Beyond half a cell two cut lines could cross and turn a piece inside out.
  ReadInRange(reader, "jitter", out.jitter, 0.0f, 0.45f);
  ReadRange(reader, "speed", out.speed);
  ReadInRange(reader, "insideRadiusBoost", out.insideRadiusBoost, 0.0f, 100.0f);
  ReadRange(reader, "spin", out.spin);
  reader.Read("gravity", out.gravity);
  ReadInRange(reader, "lifetime", out.lifetime, 0.05f, 60.0f);
  ReadInRange(reader, "fadeStart", out.fadeStart, 0.0f, 0.95f);
  reader.Read("sortingOrder", out.sortingOrder);
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

}  // namespace quenby::engine
