// Reads authored JSON data into records and reports every problem it finds with the
// file, the place in the file (a JSON pointer such as /levels/2/enemies/0/enemyPosition)
// and what is wrong, instead of stopping at the first one.
//
//   DataProblems problems;
//   auto doc = LoadJsonFile("data/levels.json", problems);
//   DataReader root(doc, "data/levels.json", problems);
//   root.ReadList("levels", [&](DataReader level) { level.Read("levelName", rec.levelName); });
//   root.RejectUnknownFields();
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataProblems.h"
#include "engine/data/JsonParse.h"
#include "engine/data/KnownNames.h"

namespace quenby::engine {

// One JSON value of a file, with its place. Reads never throw: a missing field, a value
// of the wrong type or out of range adds a problem and leaves the target unchanged.
class DataReader {
 public:
  DataReader(const nlohmann::json& value, std::string file, DataProblems& problems,
             std::string place = "");

  const nlohmann::json& Value() const { return *value_; }
  const std::string& File() const { return file_; }
  const std::string& Place() const { return place_; }
  DataProblems& Problems() const { return *problems_; }

  // Adds a problem at this value's place (or at one of its fields).
  void Problem(const std::string& message) const;
  void FieldProblem(std::string_view field, const std::string& message) const;

  bool IsObject() const { return value_->is_object(); }
  // True for an object; anything else adds "expected an object, found ..." here.
  bool RequireObject() const;
  bool Has(std::string_view field) const;

  // Required fields: a missing field is a problem. Each returns true if the value was read.
  bool Read(std::string_view field, int& out);
  bool Read(std::string_view field, float& out);
  bool Read(std::string_view field, bool& out);
  bool Read(std::string_view field, std::string& out);
  bool Read(std::string_view field, Vec2& out);   // [x, y] or {"x":..,"y":..}
  bool Read(std::string_view field, Color& out);  // "#rrggbb", "#rrggbbaa" or [r,g,b(,a)] 0..1

  // Required numbers within [min, max]; outside is "must lie in min..max, found v" and
  // leaves `out` unchanged.
  bool ReadInRange(std::string_view field, float& out, float min, float max);
  bool ReadInRange(std::string_view field, int& out, int min, int max);
  // Both coordinates within [min, max].
  bool ReadInRange(std::string_view field, Vec2& out, float min, float max);
  // Required numbers of at least min (above it when exclusive); `unit` names what the
  // number counts in the message, e.g. "seconds". A problem leaves `out` unchanged.
  // `max`, when given, is an upper bound as well.
  bool ReadAtLeast(std::string_view field, float& out, float min, bool exclusive = false,
                   std::string_view unit = "", std::optional<float> max = std::nullopt);
  bool ReadAtLeast(std::string_view field, int& out, int min, bool exclusive = false,
                   std::string_view unit = "", std::optional<int> max = std::nullopt);
  // A required [min, max] pair whose min is not above its max (nor below atLeast when
  // given), e.g. a lifetime of [0.5, 1.2] s; a problem leaves `out` unchanged.
  bool ReadMinMax(std::string_view field, Vec2& out, std::optional<float> atLeast = std::nullopt,
                  std::optional<float> atMost = std::nullopt);

  // Optional fields: absent leaves `out` as it is (its default) without a problem.
  template <typename T>
  bool ReadOptional(std::string_view field, T& out) {
    if (!Has(field)) {
      Mark(field);
      return false;
    }
    return Read(field, out);
  }

  // Optional numbers or points within [min, max]: absent leaves `out` as it is.
  template <typename T, typename B>
  bool ReadOptionalInRange(std::string_view field, T& out, B min, B max) {
    if (!Has(field)) {
      Mark(field);
      return false;
    }
    return ReadInRange(field, out, min, max);
  }

  // An enumeration written by its name, its number also accepted. `fromName` maps a name
  // to a value; `count` bounds the numbers (0..count-1); an `optional` field may be absent
  // and then leaves `out` as it is.
  template <typename E>
  bool ReadEnum(std::string_view field, E& out, std::optional<E> (*fromName)(std::string_view),
                int count, bool optional = false);
  // The same for an enumeration whose declared names are `names` (value i is names[i]);
  // an unknown name is told the known ones and the nearest.
  template <typename E, size_t N>
  bool ReadEnum(std::string_view field, E& out, const std::array<std::string_view, N>& names,
                bool optional = false);

  // A nested object (a problem if it is missing or not an object).
  std::optional<DataReader> Object(std::string_view field);
  // Calls fn for every element of a list field, each with its own place. A list longer
  // than maxItems is a problem, and none of its elements is read.
  bool ReadList(std::string_view field, const std::function<void(DataReader)>& fn,
                bool optional = false, size_t maxItems = SIZE_MAX);

  // A field's value as written, for a shape none of the reads above covers (a missing
  // field is a problem and gives nullptr); the field counts as read.
  const nlohmann::json* Raw(std::string_view field) { return Get(field); }

  // Every field of this object that no Read/Object/ReadList asked for is a problem
  // ("unknown field", with the fields known here and the nearest of them), which catches
  // misspelt names.
  void RejectUnknownFields() const;

 private:
  const nlohmann::json* Get(std::string_view field);
  void Mark(std::string_view field) { consumed_.insert(std::string(field)); }
  std::string Child(std::string_view field) const;
  bool ReadNumber(std::string_view field, double& out, bool integer);
  // One coordinate or colour channel: a number that stays finite as a float.
  static bool FloatValue(const nlohmann::json& v, float& out);

  const nlohmann::json* value_;
  std::string file_;
  DataProblems* problems_;
  std::string place_;
  std::set<std::string> consumed_;
};

// Loads a JSON file and hands its root to `read`: false when the file cannot be opened or
// parsed (a problem says so) or when `read` returns false.
bool ReadDataFile(const std::string& path, DataProblems& problems,
                  const std::function<bool(DataReader&)>& read);

// Names of JSON types for messages ("a number", "a string", ...).
std::string JsonTypeName(const nlohmann::json& value);

// A value for a message: scalars as written (long strings cut), lists and objects by
// their size, so a message never walks (or prints) a whole hostile value.
std::string ValuePreview(const nlohmann::json& value);

// A number for messages without trailing zeros: 1.5, 2, 0.001.
std::string NumberText(float value);

template <typename E>
bool DataReader::ReadEnum(std::string_view field, E& out,
                          std::optional<E> (*fromName)(std::string_view), int count,
                          bool optional) {
  if (optional && !Has(field)) {
    Mark(field);
    return false;
  }
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return false;
  if (v->is_string()) {
    const auto parsed = fromName(v->get<std::string>());
    if (!parsed) {
      FieldProblem(field, "unknown name \"" + v->get<std::string>() + "\"");
      return false;
    }
    out = *parsed;
    return true;
  }
  if (v->is_number_integer()) {
    const auto n = v->get<long long>();
    if (n < 0 || n >= count) {
      FieldProblem(field, "number " + std::to_string(n) + " is out of range 0.." +
                              std::to_string(count - 1));
      return false;
    }
    out = static_cast<E>(n);
    return true;
  }
  FieldProblem(field, "expected a name or a whole number, found " + JsonTypeName(*v));
  return false;
}

template <typename E, size_t N>
bool DataReader::ReadEnum(std::string_view field, E& out,
                          const std::array<std::string_view, N>& names, bool optional) {
  if (optional && !Has(field)) {
    Mark(field);
    return false;
  }
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return false;
  if (v->is_string()) {
    const std::string& name = v->get_ref<const std::string&>();
    for (size_t i = 0; i < N; ++i) {
      if (names[i] == name) {
        out = static_cast<E>(i);
        return true;
      }
    }
    FieldProblem(field, UnknownNameMessage("name", name, {names.begin(), names.end()}));
    return false;
  }
  if (v->is_number_integer()) {
    const auto n = v->get<long long>();
    if (n < 0 || n >= static_cast<long long>(N)) {
      FieldProblem(field,
                   "number " + std::to_string(n) + " is out of range 0.." + std::to_string(N - 1));
      return false;
    }
    out = static_cast<E>(n);
    return true;
  }
  FieldProblem(field, "expected a name or a whole number, found " + JsonTypeName(*v));
  return false;
}

}  // namespace quenby::engine
