// The preference store of a desktop or headless run: one small JSON file ("prefs.json")
// in a folder, with typed entries ({"ClearedLevel": {"type": "int", "value": 1}}).
//
// Every write replaces the whole file atomically (a temporary file of this process's own
// in the same folder, flushed to disk, renamed over the old one, then the folder
// flushed), so killing the game or losing power mid-save leaves either the old or the
// new file, never a broken one. A file that cannot be read is kept as
// "prefs.json.broken-<n>" with a warning, and the game starts from defaults instead of
// losing the file for good. When only some entries are unreadable (a wrong shape, a
// duplicated key, an integer beyond 32 bits, a float beyond a float), the copy is made
// first and then a cleaned file holding every readable entry replaces the original, so a
// kill at any moment leaves a readable prefs.json with all the readable entries, and the
// unreadable ones on disk somewhere.
//
// Two games may share the folder (two windows): every read and write of the file holds an
// advisory lock ("prefs.json.lock"), and a write reads the file again under it and writes
// back only the keys this process changed, over whatever the other wrote meanwhile. A key
// kept as progress (KeepHighest) keeps the higher value when both changed it, so a stale
// window never takes back a level another one cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/IPreferenceStore.h"

namespace quenby::engine {

class FilePreferenceStore : public IPreferenceStore {
 public:
  // Loads folder/prefs.json (creating the folder if needed; nothing written until a Set).
  FilePreferenceStore(std::string folder, Log& log);

  bool HasKey(std::string_view key) const override;
  // A missing entry gives the fallback. So does one of another type, with a warning and a
  // copy of the store kept aside first, since the next write of that key replaces it.
  int GetInt(std::string_view key, int fallback = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;

  // Marks an int key as progress that only rises, e.g. "ClearedLevel": when another
  // process changed it since this one last read it, a write keeps the higher value. A
  // change of this process's own that lowers it (a deleted save) still stands.
  void KeepHighest(std::string key) { highest_.insert(std::move(key)); }

  // For a folder copied to storage that others share (two tabs of the page on one
  // IndexedDB store): this process's changes stay its own until Synced says the shared
  // copy holds them, so each copy can first take in what the others wrote.
  void KeepChangesUntilSynced() { keepUntilSynced_ = true; }
  // Merges the changes not yet synced into `sharedCopy` (the shared storage's prefs.json
  // as it is now, written to a file) by the rule of a write, and writes the result as this
  // store's file; returns the count of changes it holds, for Synced once it is copied.
  uint64_t MergeShared(const std::string& sharedCopy);
  // The shared copy now holds every change up to `changes` (as MergeShared returned).
  void Synced(uint64_t changes);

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
  using Entries = std::map<std::string, Value, std::less<>>;
  class FolderLock;

  void Load();
  // The entries of a file whose JSON parsed; false when one of them is unreadable, with
  // the reasons in `bad`.
  static void ReadEntries(const nlohmann::json& doc, const std::set<std::string>& duplicated,
                          Entries& out, std::vector<std::string>& bad);
  // Reads and parses the file into `out`: "" when it holds a store (its unreadable
  // entries in `bad`), else why it does not; `text` gets its bytes.
  std::string ReadFile(const std::string& file, std::string& text, Entries& out,
                       std::vector<std::string>& bad) const;
  void MoveAside(const std::string& why);
  // Writes `text` as the next free "prefs.json.broken-<n>" (or finds it already kept as
  // the newest one) and returns its path, "" when it cannot be written.
  std::string KeepCopy(const std::string& text) const;
  static std::string Serialize(const Entries& entries);
  void Set(std::string_view key, Value value);
  // This process's entries with what `file` holds merged in under its own changes (the
  // file this store writes, or a shared copy of it).
  Entries MergedWith(const std::string& file, bool ownFile);
  // Merges this process's changes into the file as it now is, and writes the result.
  bool Save();
  // Writes `entries` as the file (the lock held).
  bool Write(const Entries& entries);
  // Removes the temporary files of processes that died mid-write (the lock held).
  void RemoveOrphans() const;
  // Called when a read finds the key with another type.
  void ReportWrongType(std::string_view key, const char* wanted) const;

  std::string folder_;
  std::string path_;
  std::string tempPath_;  // this process's own temporary file
  Log& log_;
  Entries entries_;  // what this process reads
  Entries base_;     // the file as this process last read or wrote it
  // Keys set by this process since its last write (or its last sync), with the number of
  // the change that set them.
  std::map<std::string, uint64_t, std::less<>> changed_;
  uint64_t changes_ = 0;
  bool keepUntilSynced_ = false;
  std::set<std::string, std::less<>> highest_;
  bool lastWriteOk_ = true;
  // Keys whose wrong-typed read was already reported (and the store kept aside).
  mutable std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace quenby::engine
