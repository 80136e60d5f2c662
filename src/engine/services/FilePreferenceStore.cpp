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

namespace quenby::engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTempSuffix = ".tmp";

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
  const std::string temp = path_ + kTempSuffix;
  if (fs::exists(temp, ec)) fs::remove(temp, ec);

  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    MoveAside("it cannot be opened");
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();
  const nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded()) {
    MoveAside("it is not valid JSON");
    return;
  }
  if (!doc.is_object()) {
    MoveAside("it is not a JSON object");
    return;
  }
  std::vector<std::string> bad;
  for (const auto& [key, entry] : doc.items()) {
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    const auto value = entry.is_object() ? entry.find("value") : entry.end();
    if (type == entry.end() || value == entry.end() || !type->is_string()) {
      bad.push_back(key);
      continue;
    }
    const std::string typeName = type->get<std::string>();
    if (typeName == "int" && value->is_number_integer() &&
        value->get<long long>() >= std::numeric_limits<int>::min() &&
        value->get<long long>() <= std::numeric_limits<int>::max()) {
      entries_[key] = static_cast<int>(value->get<long long>());
    } else if (typeName == "float" && value->is_number()) {
      entries_[key] = value->get<float>();
    } else if (typeName == "string" && value->is_string()) {
      entries_[key] = value->get<std::string>();
    } else {
      bad.push_back(key);
    }
  }
  if (!bad.empty()) {
    // The readable entries are kept; the file as it was goes aside so nothing in it is
    // lost when the next write replaces it.
    std::string names;
    for (const auto& key : bad) names += (names.empty() ? "\"" : ", \"") + key + "\"";
    MoveAside("entries " + names + " are not {\"type\": int|float|string, \"value\": ...}");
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

bool FilePreferenceStore::Save() {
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
  const std::string text = doc.dump(2) + "\n";
  const std::string temp = path_ + kTempSuffix;

  auto fail = [&](const std::string& step) {
    log_.Error("Preference file {0} not written ({1}: {2}); the old file is kept", path_, step,
               ErrnoText());
    std::error_code ec;
    fs::remove(temp, ec);
    lastWriteOk_ = false;
    return false;
  };

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open " + temp);
  if (!WriteAll(fd, text)) {
    ::close(fd);
    return fail("write");
  }
  // On disk before the rename: otherwise a power cut could leave the new name pointing at
  // an empty file.
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("fsync");
  }
  if (::close(fd) != 0) return fail("close");
  if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("rename");
  // The rename itself lives in the folder's entry; flush it too.
  const int dir = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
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
  return value != nullptr ? *value : std::string(fallback);
}

void FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
  Save();
}

}  // namespace quenby::engine
