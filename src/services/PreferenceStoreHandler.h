// Save data kept in the device's preference store (engine.platform.preferences): each
// call goes straight to the store, which decides how and when it reaches the disk.
#pragma once

#include "services/ISaveDataManager.h"

namespace quenby {

namespace engine {
class Engine;
class IPreferenceStore;
}  // namespace engine

class PreferenceStoreHandler : public ISaveDataManager {
 public:
  // Uses engine.platform.preferences. Without a store every read gives the default and
  // every write is dropped with an error in the log (progress cannot be kept).
  explicit PreferenceStoreHandler(engine::Engine& engine);

  std::string GetStringData(const std::string& saveKey) override;
  void SetStringData(const std::string& saveKey, const std::string& saveValue) override;
  int32_t GetIntData(const std::string& saveKey) override;
  void SetIntData(const std::string& saveKey, int32_t saveValue) override;
  float GetFloatData(const std::string& saveKey) override;
  void SetFloatData(const std::string& saveKey, float saveValue) override;

 private:
  void ReportMissingStore(const std::string& saveKey);

  engine::Engine& engine_;
  engine::IPreferenceStore* store_;
  bool missingStoreReported_ = false;
};

}  // namespace quenby
