// The game's save data: the furthest level unlocked and the level selected on the title,
// the player's records (a medal per level, the counts of the stats panel), typed by
// SaveKey. The key text stored is the enumerator's name ("ClearedLevel"); a value kept per
// level adds the level's index ("Medal3").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/ISaveDataManager.h"

namespace quenby {

class SaveDataManager {
 public:
  enum class SaveKey {
    None,
    ClearedLevel,
    SelectLevel,
    RoundsPlayed,   // fresh rounds started (a continued round is the same round)
    Sneezes,        // times the nose was hit
    SecondsPlayed,  // whole seconds of rounds played, the nose alive
    Medal,          // per level: 1 once the level was cleared without a continue
  };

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

  // A value kept for each level (index from 0): SaveKey::Medal of level 3 is "Medal3".
  static std::string LevelKeyText(SaveKey saveKey, int level);
  int32_t GetLevelIntData(SaveKey saveKey, int level);
  void SetLevelIntData(SaveKey saveKey, int level, int32_t saveValue);

 private:
  ISaveDataManager& _saveDataHandler;
};

}  // namespace quenby
