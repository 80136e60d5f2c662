#include "engine/services/FilePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/data/DataReader.h"

namespace quenby::engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kCopyTempSuffix = ".broken.tmp";
// Deeper than any store the game writes (two levels); refusing early keeps a hostile
// file from costing memory per level.
constexpr int kMaxDepth = 8;

std::string ErrnoText() { return std::strerror(errno); }

// Writes all of `data` to fd, retrying short writes and interruptions.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes `text` to a new file at `path` and flushes it to disk, so that a rename after it
// never names an empty file. Returns "" or the step that failed (errno tells why).
std::string WriteDurably(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "open " + path;
  if (!WriteAll(fd, text)) {
    ::close(fd);
    return "write";
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return "fsync";
  }
  if (::close(fd) != 0) return "close";
  return "";
}

// A rename lives in the folder's entry; flushing the folder makes it survive power loss.
void SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string folder, Log& log)
    : folder_(std::move(folder)), log_(log) {
  path_ = (fs::path(folder_) / kFileName).string();
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    log_.Error("Preference folder {0} cannot be created: {1}", folder_, ec.message());
  }
  Load();
}

void FilePreferenceStore::Load() {
  std::error_code ec;
  // A temporary file left by a write that never reached its rename is an unfinished
  // save; the real file still holds the last complete one.
  for (const char* suffix : {kTempSuffix, kCopyTempSuffix}) {
    const std::string temp = path_ + suffix;
    if (fs::exists(temp, ec)) fs::remove(temp, ec);
  }

  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    MoveAside("it cannot be opened");
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();
  const std::string text = buffer.str();

  // The parser keeps the last of two equal keys without a word; neither can be trusted,
  // so both are noticed here. Keys are tracked per nesting level, each object's set
  // cleared when it opens.
  std::vector<std::set<std::string>> keysAt;
  std::set<std::string> duplicated;
  std::string topKey;
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t noticeKeys =
      [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (depth > kMaxDepth) {
          tooDeep = true;
          return false;
        }
        const auto level = static_cast<size_t>(depth);
        if (event == nlohmann::json::parse_event_t::object_start) {
          if (keysAt.size() < level + 2) keysAt.resize(level + 2);
          keysAt[level + 1].clear();
        } else if (event == nlohmann::json::parse_event_t::key && level < keysAt.size()) {
          const std::string& name = parsed.get_ref<const std::string&>();
          if (level == 1) topKey = name;
          if (!keysAt[level].insert(name).second) duplicated.insert(topKey);
        }
        return true;
      };
  const nlohmann::json doc = nlohmann::json::parse(text, noticeKeys, false);
  if (tooDeep) {
    MoveAside("it is nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return;
  }
  if (doc.is_discarded()) {
    MoveAside("it is not valid JSON");
    return;
  }
  if (!doc.is_object()) {
    MoveAside("it is not a JSON object");
    return;
  }
  std::vector<std::string> bad;
  ReadEntries(doc, duplicated, bad);
  if (bad.empty()) return;

  std::string reasons;
  for (const auto& reason : bad) reasons += (reasons.empty() ? "" : "; ") + reason;
  if (entries_.empty()) {
    MoveAside(reasons);
    return;
  }
  // The copy is on disk before the original is replaced, and the original is replaced
  // atomically by a file holding every readable entry: a kill between the steps leaves
  // the original (and at worst a copy of it, found again next time).
  const std::string kept = KeepCopy(text);
  if (kept.empty()) {
    log_.Warning(
        "Preference file {0} has unreadable entries ({1}) and cannot be kept aside; it is left "
        "as it is and the readable entries are used",
        path_, reasons);
    return;
  }
  Save();
  log_.Warning(
      "Preference file {0} has unreadable entries ({1}); the file as it was is kept as {2}, the "
      "other entries are used",
      path_, reasons, kept);
}

void FilePreferenceStore::ReadEntries(const nlohmann::json& doc,
                                      const std::set<std::string>& duplicated,
                                      std::vector<std::string>& bad) {
  for (const auto& [key, entry] : doc.items()) {
    const std::string name = "\"" + key + "\"";
    if (duplicated.count(key) != 0) {
      bad.push_back(name + " is given twice (or has a field given twice)");
      continue;
    }
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    const auto value = entry.is_object() ? entry.find("value") : entry.end();
    if (type == entry.end() || value == entry.end() || !type->is_string() || entry.size() != 2) {
      bad.push_back(name + " is not {\"type\": int|float|string, \"value\": ...}");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    if (typeName == "int" && value->is_number_integer()) {
      // A whole number beyond 64 bits arrives as unsigned; read as signed it would wrap.
      const bool fits = value->is_number_unsigned()
                            ? value->get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                            : value->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                  value->get<int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) {
        bad.push_back(name + " holds " + value->dump() + ", beyond a 32-bit integer");
        continue;
      }
      entries_[key] = static_cast<int>(value->get<int64_t>());
    } else if (typeName == "float" && value->is_number()) {
      // Finite as a double is not enough: 1e300 becomes infinity as a float and would be
      // written back as null.
      const double d = value->get<double>();
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        bad.push_back(name + " holds " + value->dump() + ", beyond a 32-bit float");
        continue;
      }
      entries_[key] = static_cast<float>(d);
    } else if (typeName == "string" && value->is_string()) {
      entries_[key] = value->get<std::string>();
    } else {
      bad.push_back(name + " has type \"" + typeName + "\" with value " + ValuePreview(*value));
    }
  }
}

void FilePreferenceStore::MoveAside(const std::string& why) {
  std::error_code ec;
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path_ + ".broken-" + std::to_string(n);
    if (!fs::exists(aside, ec)) break;
  }
  fs::rename(path_, aside, ec);
  if (ec) {
    log_.Warning("Preference file {0} cannot be read ({1}) nor kept aside ({2}); using defaults",
                 path_, why, ec.message());
    return;
  }
  log_.Warning("Preference file {0} cannot be read ({1}); kept as {2}, using defaults", path_, why,
               aside);
}

std::string FilePreferenceStore::KeepCopy(const std::string& text) const {
  std::error_code ec;
  int n = 1;
  while (fs::exists(path_ + ".broken-" + std::to_string(n), ec)) ++n;
  if (n > 1) {
    // A kill after the copy and before the cleaned file leaves the same bytes to keep on
    // the next start; one copy of them is enough.
    const std::string newest = path_ + ".broken-" + std::to_string(n - 1);
    std::ifstream in(newest, std::ios::binary);
    std::stringstream existing;
    existing << in.rdbuf();
    if (in && existing.str() == text) return newest;
  }
  const std::string aside = path_ + ".broken-" + std::to_string(n);
  const std::string temp = path_ + kCopyTempSuffix;
  if (const std::string step = WriteDurably(temp, text); !step.empty()) {
    log_.Error("Preference copy {0} not written ({1}: {2})", aside, step, ErrnoText());
    fs::remove(temp, ec);
    return "";
  }
  if (::rename(temp.c_str(), aside.c_str()) != 0) {
    log_.Error("Preference copy {0} not written (rename: {1})", aside, ErrnoText());
    fs::remove(temp, ec);
    return "";
  }
  SyncFolder(folder_);
  return aside;
}

void FilePreferenceStore::ReportWrongType(std::string_view key, const char* wanted) const {
  if (!reportedKeys_.insert(std::string(key)).second) return;
  const std::string kept = KeepCopy(Serialize());
  log_.Warning(
      "Preference \"{0}\" is not {1}: the fallback is used and the next write replaces "
      "it; the store as it was is kept as {2}",
      key, wanted, kept.empty() ? std::string("(nowhere: see the error above)") : kept);
}

std::string FilePreferenceStore::Serialize() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : entries_) {
    if (const int* i = std::get_if<int>(&value)) {
      doc[key] = {{"type", "int"}, {"value", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      doc[key] = {{"type", "float"}, {"value", *f}};
    } else {
      doc[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
  }
  // A string that is not UTF-8 cannot be JSON; written replaced, the file stays readable.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool FilePreferenceStore::Save() {
  const std::string temp = path_ + kTempSuffix;
  auto fail = [&](const std::string& step) {
    log_.Error("Preference file {0} not written ({1}: {2}); the old file is kept", path_, step,
               ErrnoText());
    std::error_code ec;
    fs::remove(temp, ec);
    lastWriteOk_ = false;
    return false;
  };
  if (const std::string step = WriteDurably(temp, Serialize()); !step.empty()) return fail(step);
  if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("rename");
  SyncFolder(folder_);
  lastWriteOk_ = true;
  if (written) written();
  return true;
}

bool FilePreferenceStore::HasKey(std::string_view key) const {
  return entries_.find(key) != entries_.end();
}

int FilePreferenceStore::GetInt(std::string_view key, int fallback) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  if (value == nullptr) ReportWrongType(key, "an int");
  return value != nullptr ? *value : fallback;
}

void FilePreferenceStore::SetInt(std::string_view key, int value) {
  entries_.insert_or_assign(std::string(key), value);
  Save();
}

float FilePreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const float* value = std::get_if<float>(&it->second);
  if (value == nullptr) ReportWrongType(key, "a float");
  return value != nullptr ? *value : fallback;
}

void FilePreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    // JSON has no NaN or infinity; storing one would break the file on the next load.
    log_.Warning("Preference \"{0}\" not set: {1} is not a finite number", key, value);
    return;
  }
  entries_.insert_or_assign(std::string(key), value);
  Save();
}

std::string FilePreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  if (value == nullptr) ReportWrongType(key, "a string");
  return value != nullptr ? *value : std::string(fallback);
}

void FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
  Save();
}

}  // namespace quenby::engine
