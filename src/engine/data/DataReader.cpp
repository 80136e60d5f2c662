/*
 * Reads typed values out of a parsed JSON document and reports each misfit with its file and JSON
 * pointer instead of throwing it at the caller. The typed reads go through Get, which marks the
 * field as known; the bounded reads build on them and write the result only once every check has
 * passed. Object and ReadList make readers for nested values that share the same problem list
 * under a longer place. RejectUnknownFields relies on those marks, so it belongs after all reads
 * of an object, optional ones included.
 */
#include "engine/data/DataReader.h"

#include <cmath>
#include <limits>
#include <vector>

namespace quenby::engine {

bool ReadDataFile(const std::string& path, DataProblems& problems,
                  const std::function<bool(DataReader&)>& read) {
  // The document lives only for this call and readers point into it, so the callback must not keep
  // a reader, or a nested one, after it returns. A null document ends here with false, before the
  // callback runs.
  const nlohmann::json doc = LoadJsonFile(path, problems);
  if (doc.is_null()) return false;
  DataReader reader(doc, path, problems);
  return read(reader);
}

std::string JsonTypeName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "true/false";
    case nlohmann::json::value_t::number_float:
      return "a decimal number";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "a whole number";
    default:
      return "an unsupported value";
  }
}

// Gives a short form of a value for messages. Lists and objects show only their size, since their
// contents could be huge, and strings over 60 bytes are cut.
std::string ValuePreview(const nlohmann::json& value) {
  constexpr size_t kLongest = 60;
  if (value.is_array()) return "a list of " + std::to_string(value.size());
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " fields";
  if (value.is_string() && value.get_ref<const std::string&>().size() > kLongest) {
    // The cut may split a UTF-8 sequence: print it replaced rather than throw.
    const nlohmann::json cut = value.get_ref<const std::string&>().substr(0, kLongest);
    return cut.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "...";
  }
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string NumberText(float value) {
  // std::to_string prints six decimals, so 1.500000 becomes 1.5. For 3600.000000 the zeros go only
  // as far as the point, which is dropped next, leaving 3600 with its own zeros intact.
  std::string s = std::to_string(value);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Keeps pointers to the value and the problem list, not copies, so both must outlive the reader.
DataReader::DataReader(const nlohmann::json& value, std::string file, DataProblems& problems,
                       std::string place)
    : value_(&value), file_(std::move(file)), problems_(&problems), place_(std::move(place)) {}

void DataReader::Problem(const std::string& message) const {
  problems_->Add(file_, place_, message);
}

void DataReader::FieldProblem(std::string_view field, const std::string& message) const {
  problems_->Add(file_, Child(field), message);
}

// The name is escaped because a key containing a slash would otherwise read as two steps of the
// pointer.
std::string DataReader::Child(std::string_view field) const {
  return place_ + "/" + EscapePointerToken(field);
}

bool DataReader::RequireObject() const {
  if (IsObject()) return true;
  Problem("expected an object, found " + JsonTypeName(*value_));
  return false;
}

// Neither marks the field nor reports a problem, so a caller that skips an absent optional field
// leaves no trace, while a present one still has to be read to count as known.
bool DataReader::Has(std::string_view field) const {
  return value_->is_object() && value_->contains(std::string(field));
}

const nlohmann::json* DataReader::Get(std::string_view field) {
  // Marked before any check, so a field with a wrong value gets its own problem and is not
  // reported again as unknown.
  Mark(field);
  if (!RequireObject()) return nullptr;
  auto it = value_->find(std::string(field));
  if (it == value_->end()) {
    FieldProblem(field, "missing field");
    return nullptr;
  }
  // Points into the document, so it stays valid only as long as the document does.
  return &*it;
}

// Fetches a number as a double, the common form for both int and float reads. On false, a problem
// has been reported and the out value may already hold the refused number, which is why callers
// pass a local.
bool DataReader::ReadNumber(std::string_view field, double& out, bool integer) {
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return false;
  if (!v->is_number()) {
    FieldProblem(field, std::string("expected ") + (integer ? "a whole number" : "a number") +
                            ", found " + JsonTypeName(*v));
    return false;
  }
  out = v->get<double>();
  // A whole number may be written with a decimal point: 3.0 passes as 3, while 3.5 is refused.
  if (integer && (v->is_number_float() && std::floor(out) != out)) {
    FieldProblem(field, "expected a whole number, found " + ValuePreview(*v));
    return false;
  }
  if (!std::isfinite(out)) {
    FieldProblem(field, "the number is not finite");
    return false;
  }
  // Finite as a double is not enough: 1e300 or 3.5e38 become infinity as a float.
  if (!integer && std::fabs(out) > std::numeric_limits<float>::max()) {
    FieldProblem(field, "the number does not fit a 32-bit float, found " + ValuePreview(*v));
    return false;
  }
  return true;
}

// Reports nothing itself, so that a caller reading several components can give one message for the
// whole value. The out value is written only on success.
bool DataReader::FloatValue(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool DataReader::Read(std::string_view field, int& out) {
  double d = 0;
  if (!ReadNumber(field, d, true)) return false;
  // Checked while still a double, which holds every 32-bit integer exactly; casting 2147483648 to
  // int first would be undefined.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    FieldProblem(field, "the number does not fit a 32-bit integer");
    return false;
  }
  out = static_cast<int>(d);
  return true;
}

bool DataReader::Read(std::string_view field, float& out) {
  double d = 0;
  if (!ReadNumber(field, d, false)) return false;
  out = static_cast<float>(d);
  return true;
}

bool DataReader::ReadInRange(std::string_view field, float& out, float min, float max) {
  // Reads into a local, so a refused value leaves the caller's default in place. Both ends of the
  // range are accepted.
  float v = out;
  if (!Read(field, v)) return false;
  if (v < min || v > max) {
    FieldProblem(field, "must lie in " + NumberText(min) + ".." + NumberText(max) + ", found " +
                            NumberText(v));
    return false;
  }
  out = v;
  return true;
}

bool DataReader::ReadInRange(std::string_view field, Vec2& out, float min, float max) {
  Vec2 v = out;
  if (!Read(field, v)) return false;
  if (v.x < min || v.x > max || v.y < min || v.y > max) {
    FieldProblem(field, "both coordinates must lie in " + NumberText(min) + ".." + NumberText(max) +
                            ", found [" + NumberText(v.x) + ", " + NumberText(v.y) + "]");
    return false;
  }
  out = v;
  return true;
}

bool DataReader::ReadInRange(std::string_view field, int& out, int min, int max) {
  int v = out;
  if (!Read(field, v)) return false;
  if (v < min || v > max) {
    FieldProblem(field, "must lie in " + std::to_string(min) + ".." + std::to_string(max) +
                            ", found " + std::to_string(v));
    return false;
  }
  out = v;
  return true;
}

namespace {

// Words the lower-bound message for both number types, which arrive already as text. With min 0,
// exclusive, and the unit "seconds", a found 0 gives "must be more than 0 seconds, found 0".
std::string AtLeastProblem(const std::string& min, bool exclusive, std::string_view unit,
                           const std::string& found) {
  return std::string("must be ") + (exclusive ? "more than " : "at least ") + min +
         (unit.empty() ? "" : " " + std::string(unit)) + ", found " + found;
}

std::string AtMostProblem(const std::string& max, std::string_view unit, const std::string& found) {
  return "must be at most " + max + (unit.empty() ? "" : " " + std::string(unit)) + ", found " +
         found;
}

}  // namespace

bool DataReader::ReadAtLeast(std::string_view field, float& out, float min, bool exclusive,
                             std::string_view unit, std::optional<float> max) {
  float v = out;
  if (!Read(field, v)) return false;
  // Exclusive refuses the minimum itself, as for a duration that must not be 0; otherwise the
  // minimum passes. The optional maximum below is inclusive in either case.
  if (exclusive ? v <= min : v < min) {
    FieldProblem(field, AtLeastProblem(NumberText(min), exclusive, unit, NumberText(v)));
    return false;
  }
  if (max && v > *max) {
    FieldProblem(field, AtMostProblem(NumberText(*max), unit, NumberText(v)));
    return false;
  }
  out = v;
  return true;
}

bool DataReader::ReadAtLeast(std::string_view field, int& out, int min, bool exclusive,
                             std::string_view unit, std::optional<int> max) {
  int v = out;
  if (!Read(field, v)) return false;
  if (exclusive ? v <= min : v < min) {
    FieldProblem(field, AtLeastProblem(std::to_string(min), exclusive, unit, std::to_string(v)));
    return false;
  }
  if (max && v > *max) {
    FieldProblem(field, AtMostProblem(std::to_string(*max), unit, std::to_string(v)));
    return false;
  }
  out = v;
  return true;
}

// Reads a pair as a range, x being the minimum and y the maximum; equal ends are allowed.
bool DataReader::ReadMinMax(std::string_view field, Vec2& out, std::optional<float> atLeast,
                            std::optional<float> atMost) {
  Vec2 v = out;
  if (!Read(field, v)) return false;
  if (v.x > v.y) {
    FieldProblem(field,
                 "the minimum " + NumberText(v.x) + " is above the maximum " + NumberText(v.y));
    return false;
  }
  // Since x <= y is settled by now, testing x against the lower bound and y against the upper one
  // covers both ends. With bounds 0..10, [2, 5] passes and [2, 12] fails on its maximum.
  if (atLeast && v.x < *atLeast) {
    FieldProblem(field, "the minimum " + NumberText(v.x) + " is below " + NumberText(*atLeast));
    return false;
  }
  if (atMost && v.y > *atMost) {
    FieldProblem(field, "the maximum " + NumberText(v.y) + " is above " + NumberText(*atMost));
    return false;
  }
  out = v;
  return true;
}

bool DataReader::Read(std::string_view field, bool& out) {
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return false;
  if (!v->is_boolean()) {
    FieldProblem(field, "expected true or false, found " + JsonTypeName(*v));
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool DataReader::Read(std::string_view field, std::string& out) {
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return false;
  if (!v->is_string()) {
    FieldProblem(field, "expected a string, found " + JsonTypeName(*v));
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool DataReader::Read(std::string_view field, Vec2& out) {
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return false;
  // Filled apart from the out value, so a pair whose second number is bad does not leave half a
  // result behind.
  Vec2 p;
  if (v->is_array() && v->size() == 2 && FloatValue((*v)[0], p.x) && FloatValue((*v)[1], p.y)) {
    out = p;
    return true;
  }
  // Exactly two fields are required, so an extra key beside x and y is refused here;
  // RejectUnknownFields looks only at the reader's own fields, not inside this value. The contains
  // checks must come first, because indexing a const object by a missing key is undefined.
  if (v->is_object() && v->size() == 2 && v->contains("x") && v->contains("y") &&
      FloatValue((*v)["x"], p.x) && FloatValue((*v)["y"], p.y)) {
    out = p;
    return true;
  }
  FieldProblem(field, "expected [x, y] or {\"x\": .., \"y\": ..} of finite numbers, found " +
                          ValuePreview(*v));
  return false;
}

namespace {

bool ParseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" fills three values with 255,
  // 128 and 0 and gives about (1, 0.502, 0, 1).
  unsigned values[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    const std::string byte = s.substr(1 + i * 2, 2);
    char* end = nullptr;
    values[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
    // Conversion must reach the end of the pair; for "g0" it stops at once and the colour is
    // refused. The out value is still untouched then.
    if (end == nullptr || *end != '\0') return false;
  }
  out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
  return true;
}

}  // namespace

bool DataReader::Read(std::string_view field, Color& out) {
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return false;
  // A string that does not parse falls through to the shared message at the end, which names all
  // accepted forms.
  if (v->is_string() && ParseHexColor(v->get<std::string>(), out)) return true;
  if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    // The fourth entry stays 1 for a list of three, making it opaque.
    float c[4] = {1, 1, 1, 1};
    bool ok = true;
    // A channel outside 0..1 is no colour; one beyond a float would poison every blend.
    for (size_t i = 0; i < v->size(); ++i) {
      ok = ok && FloatValue((*v)[i], c[i]) && c[i] >= 0.0f && c[i] <= 1.0f;
    }
    if (ok) {
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
  }
  FieldProblem(field,
               "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] of 0..1, found " +
                   ValuePreview(*v));
  return false;
}

std::optional<DataReader> DataReader::Object(std::string_view field) {
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return std::nullopt;
  if (!v->is_object()) {
    FieldProblem(field, "expected an object, found " + JsonTypeName(*v));
    return std::nullopt;
  }
  // The nested reader is handed the longer place but none of this reader's marks, so its fields
  // are checked for unknown names only if it is asked itself.
  return DataReader(*v, file_, *problems_, Child(field));
}

// Calls fn once per entry, in order. False means the list was absent or refused; an empty list
// gives true without a call, and problems that fn finds in an entry do not change the result.
bool DataReader::ReadList(std::string_view field, const std::function<void(DataReader)>& fn,
                          bool optional, size_t maxItems) {
  if (optional && !Has(field)) {
    // Marked even when absent, so the name still counts among the known ones that an unknown
    // field's message is built from.
    Mark(field);
    return false;
  }
  const nlohmann::json* v = Get(field);
  if (v == nullptr) return false;
  if (!v->is_array()) {
    FieldProblem(field, "expected a list, found " + JsonTypeName(*v));
    return false;
  }
  // Tested before the loop, so an oversized list costs one problem and no entry is visited.
  if (v->size() > maxItems) {
    FieldProblem(field, "a list of " + CountText(v->size()) + " entries; at most " +
                            CountText(maxItems) + " may stand here");
    return false;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    // The index extends the place, so the third entry of a top-level "levels" is reported under
    // /levels/2.
    fn(DataReader((*v)[i], file_, *problems_, Child(field) + "/" + std::to_string(i)));
  }
  return true;
}

void DataReader::RejectUnknownFields() const {
  if (!value_->is_object()) return;
  std::vector<std::string_view> known;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    if (consumed_.count(it.key()) != 0) continue;
    // Gathered only at the first unknown field, so an object without any skips the work. The views
    // point into consumed_, which this method leaves unchanged.
    if (known.empty()) known.assign(consumed_.begin(), consumed_.end());
    // Added as a repeated kind, so an object full of stray names is listed up to the kind's limit
    // and then only counted.
    problems_->AddRepeated("unknown fields", file_, Child(it.key()),
                           UnknownNameMessage("field", it.key(), known));
  }
}

}  // namespace quenby::engine
