// Analytics that never leave the device: each custom event is appended as one JSON
// object per line ({"event": "Clear Level 1"}) to analytics.jsonl in a folder.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/IAnalytics.h"

namespace quenby::engine {

class JsonlAnalytics : public IAnalytics {
 public:
  // Appends to folder/analytics.jsonl (created on the first event).
  explicit JsonlAnalytics(std::string folder);

  void CustomEvent(const std::string& name) override;

  const std::string& FilePath() const { return path_; }
  // False after an event that could not be written (a full or read-only disk).
  bool LastWriteSucceeded() const { return lastWriteOk_; }

  // Called after each event that reached the file (see FilePreferenceStore::written).
  std::function<void()> written;

  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  std::string path_;
  bool lastWriteOk_ = true;
};

}  // namespace quenby::engine
