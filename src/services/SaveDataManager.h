// The game's save data: the furthest level unlocked and the level selected on the title,
// typed by SaveKey. The key text stored is the enumerator's name ("ClearedLevel").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/ISaveDataManager.h"

namespace quenby {

class SaveDataManager {
 public:
  enum class SaveKey { None, ClearedLevel, SelectLevel };

  explicit SaveDataManager(ISaveDataManager& saveDataHandler);

  // Start-up hook: the store needs no preparation.
  void Initialize() {}

  // The enumerator's name exactly: SaveKey::ClearedLevel -> "ClearedLevel".
  static std::string_view KeyText(SaveKey saveKey);

  // Values by key through the save-data handler; "" and 0 for a key never written.
  std::string GetStringData(SaveKey saveKey);
  void SetStringData(SaveKey saveKey, const std::string& saveValue);
  // Levels cleared or the selected level index; 0 on a fresh install.
  int32_t GetIntData(SaveKey saveKey);
  void SetIntData(SaveKey saveKey, int32_t saveValue);
  float GetFloatData(SaveKey saveKey);
  void SetFloatData(SaveKey saveKey, float saveValue);

 private:
  ISaveDataManager& _saveDataHandler;
};

}  // namespace quenby
