#include "engine/services/FilePreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/data/DataReader.h"

namespace quenby::engine {

namespace {

namespace fs = std::filesystem;

// Each process writes through a temporary file of its own, named by its process id, so
// two games never write into one file or remove each other's.
constexpr const char* kTempPrefix = ".tmp-";
constexpr const char* kCopyTempPrefix = ".broken.tmp-";
constexpr const char* kLockSuffix = ".lock";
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

// The process id a temporary file name ends in, or 0.
pid_t OwnerOf(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return 0;
  long long pid = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return static_cast<pid_t>(pid);
}

}  // namespace

// Holds an advisory lock on "prefs.json.lock" for its lifetime. The lock dies with its
// process, so a game killed mid-save never leaves the folder locked. Where the lock file
// cannot be made (a folder that cannot be written) nothing could be saved either, and the
// store goes on without it.
class FilePreferenceStore::FolderLock {
 public:
  explicit FolderLock(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

FilePreferenceStore::FilePreferenceStore(std::string folder, Log& log)
    : folder_(std::move(folder)), log_(log) {
  path_ = (fs::path(folder_) / kFileName).string();
  tempPath_ = path_ + kTempPrefix + std::to_string(::getpid());
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    log_.Error("Preference folder {0} cannot be created: {1}", folder_, ec.message());
  }
  Load();
}

void FilePreferenceStore::RemoveOrphans() const {
  // Under the lock no writer is between its temporary file and its rename, so a
  // temporary file still there belongs to a process that died; one whose process still
  // runs (a game of a version without the lock) is left to it.
  std::error_code ec;
  const std::string prefix = std::string(kFileName);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    pid_t owner = OwnerOf(name, prefix + kTempPrefix);
    if (owner == 0) owner = OwnerOf(name, prefix + kCopyTempPrefix);
    if (owner == 0) continue;
    if (owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH)) {
      std::error_code ignored;
      fs::remove(entry.path(), ignored);
    }
  }
}

std::string FilePreferenceStore::ReadFile(const std::string& file, std::string& text, Entries& out,
                                          std::vector<std::string>& bad) const {
  std::string error;
  if (!ReadWholeFile(file, kPreferenceFile, text, error)) return "it " + error;
  // A key written twice is kept by the parser as its second value without a word;
  // neither can be trusted, so every doubled key (at any depth) marks its entry.
  DataProblems problems;
  std::vector<std::string> doubled;
  const nlohmann::json doc = ParseJsonText(text, file, problems, kMaxDepth, &doubled);
  if (doc.is_null()) {
    for (const DataProblem& p : problems.All()) {
      if (p.message.find("nested deeper") != std::string::npos) {
        return "it is nested deeper than " + std::to_string(kMaxDepth) + " levels";
      }
    }
    return "it is not valid JSON";
  }
  if (!doc.is_object()) return "it is not a JSON object";
  std::set<std::string> duplicated;
  for (const std::string& pointer : doubled) duplicated.insert(FirstPointerToken(pointer));
  ReadEntries(doc, duplicated, out, bad);
  return "";
}

void FilePreferenceStore::Load() {
  FolderLock lock(path_ + kLockSuffix);
  RemoveOrphans();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path_, ec))) return;

  std::string text;
  std::vector<std::string> bad;
  if (const std::string why = ReadFile(path_, text, entries_, bad); !why.empty()) {
    entries_.clear();
    MoveAside(why);
    return;
  }
  base_ = entries_;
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
  if (Write(entries_)) base_ = entries_;
  log_.Warning(
      "Preference file {0} has unreadable entries ({1}); the file as it was is kept as {2}, the "
      "other entries are used",
      path_, reasons, kept);
}

void FilePreferenceStore::ReadEntries(const nlohmann::json& doc,
                                      const std::set<std::string>& duplicated, Entries& out,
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
      out[key] = static_cast<int>(value->get<int64_t>());
    } else if (typeName == "float" && value->is_number()) {
      // Finite as a double is not enough: 1e300 becomes infinity as a float and would be
      // written back as null.
      const double d = value->get<double>();
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        bad.push_back(name + " holds " + value->dump() + ", beyond a 32-bit float");
        continue;
      }
      out[key] = static_cast<float>(d);
    } else if (typeName == "string" && value->is_string()) {
      out[key] = value->get<std::string>();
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
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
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
    std::string existing, error;
    if (ReadWholeFile(newest, kPreferenceFile, existing, error) && existing == text) return newest;
  }
  const std::string aside = path_ + ".broken-" + std::to_string(n);
  const std::string temp = path_ + kCopyTempPrefix + std::to_string(::getpid());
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
  std::string kept;
  {
    FolderLock lock(path_ + kLockSuffix);
    kept = KeepCopy(Serialize(entries_));
  }
  log_.Warning(
      "Preference \"{0}\" is not {1}: the fallback is used and the next write replaces "
      "it; the store as it was is kept as {2}",
      key, wanted, kept.empty() ? std::string("(nowhere: see the error above)") : kept);
}

std::string FilePreferenceStore::Serialize(const Entries& entries) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : entries) {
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

bool FilePreferenceStore::Write(const Entries& entries) {
  auto fail = [&](const std::string& step) {
    log_.Error("Preference file {0} not written ({1}: {2}); the old file is kept", path_, step,
               ErrnoText());
    std::error_code ec;
    fs::remove(tempPath_, ec);
    lastWriteOk_ = false;
    return false;
  };
  if (const std::string step = WriteDurably(tempPath_, Serialize(entries)); !step.empty()) {
    return fail(step);
  }
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return fail("rename");
  SyncFolder(folder_);
  lastWriteOk_ = true;
  return true;
}

FilePreferenceStore::Entries FilePreferenceStore::MergedWith(const std::string& file,
                                                             bool ownFile) {
  // What another game wrote since this one last looked stays; only this process's own
  // changes go over it.
  Entries merged = entries_;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return merged;
  std::string text;
  Entries disk;
  std::vector<std::string> bad;
  if (const std::string why = ReadFile(file, text, disk, bad); !why.empty()) {
    // Broken since this process read it: kept aside whole, as at start-up. A shared copy
    // that is broken is not this store's file: what this process holds goes over it.
    if (ownFile) MoveAside(why);
    return merged;
  }
  if (!bad.empty() && ownFile) KeepCopy(text);
  for (auto& [key, value] : disk) {
    if (changed_.count(key) == 0) merged[key] = std::move(value);
  }
  for (const auto& [key, change] : changed_) {
    const auto theirs = disk.find(key);
    if (highest_.count(key) == 0 || theirs == disk.end()) continue;
    // Both changed it: progress keeps the higher. Unchanged by the other since this
    // process looked, this process's own value stands, even a lower one.
    const auto before = base_.find(key);
    const bool otherChanged = before == base_.end() || before->second != theirs->second;
    const int* mine = std::get_if<int>(&merged[key]);
    const int* other = std::get_if<int>(&theirs->second);
    if (otherChanged && mine != nullptr && other != nullptr && *other > *mine) {
      merged[key] = *other;
    }
  }
  return merged;
}

bool FilePreferenceStore::Save() {
  FolderLock lock(path_ + kLockSuffix);
  Entries merged = MergedWith(path_, /*ownFile=*/true);
  if (!Write(merged)) return false;
  entries_ = merged;
  base_ = std::move(merged);
  if (!keepUntilSynced_) changed_.clear();
  if (written) written();
  return true;
}

uint64_t FilePreferenceStore::MergeShared(const std::string& sharedCopy) {
  FolderLock lock(path_ + kLockSuffix);
  Entries merged = MergedWith(sharedCopy, /*ownFile=*/false);
  if (Write(merged)) {
    entries_ = merged;
    base_ = std::move(merged);
  }
  return changes_;
}

void FilePreferenceStore::Synced(uint64_t changes) {
  std::erase_if(changed_, [changes](const auto& entry) { return entry.second <= changes; });
}

void FilePreferenceStore::Set(std::string_view key, Value value) {
  entries_.insert_or_assign(std::string(key), std::move(value));
  changed_.insert_or_assign(std::string(key), ++changes_);
  Save();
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

void FilePreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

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
  Set(key, value);
}

std::string FilePreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  if (value == nullptr) ReportWrongType(key, "a string");
  return value != nullptr ? *value : std::string(fallback);
}

void FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

}  // namespace quenby::engine
