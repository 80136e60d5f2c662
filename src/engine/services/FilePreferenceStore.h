// The preference store of a desktop or headless run: one small JSON file ("prefs.json")
// in a folder, with typed entries ({"ClearedLevel": {"type": "int", "value": 1}}).
//
// Every write replaces the whole file atomically (a temporary file in the same folder,
// flushed to disk, renamed over the old one, then the folder flushed), so killing the
// game or losing power mid-save leaves either the old or the new file, never a broken
// one. A file that cannot be read is moved aside as "prefs.json.broken-<n>" with a
// warning, and the game starts from defaults instead of losing the file for good.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace quenby::engine {

class FilePreferenceStore : public IPreferenceStore {
 public:
  // Loads folder/prefs.json (creating the folder if needed; nothing written until a Set).
  FilePreferenceStore(std::string folder, Log& log);

  bool HasKey(std::string_view key) const override;
  // A missing entry, or one of another type, gives the fallback.
  int GetInt(std::string_view key, int fallback = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;

  // Full path of the file ("<folder>/prefs.json").
  const std::string& FilePath() const { return path_; }
  // False after a write that could not reach the disk (the error is in the log); the
  // entries stay in memory and the next write tries again.
  bool LastWriteSucceeded() const { return lastWriteOk_; }

  // Called after each write that reached the file (a browser copies the folder to
  // storage that outlives the page).
  std::function<void()> written;

  static constexpr const char* kFileName = "prefs.json";

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void MoveAside(const std::string& why);
  bool Save();

  std::string folder_;
  std::string path_;
  Log& log_;
  std::map<std::string, Value, std::less<>> entries_;
  bool lastWriteOk_ = true;
};

}  // namespace quenby::engine
