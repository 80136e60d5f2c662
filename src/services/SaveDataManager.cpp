/*
 * Turns each SaveKey into its text and passes the call on to the ISaveDataManager given at
 * construction. Nothing is cached here, so what a read returns is up to that handler. The plain
 * calls use the key's name alone; the level calls add the level's index to it.
 */
#include "services/SaveDataManager.h"

namespace quenby {

// Only a reference is kept, so the handler must outlive this object.
SaveDataManager::SaveDataManager(ISaveDataManager& saveDataHandler)
    : _saveDataHandler(saveDataHandler) {}

// These texts are the keys that values are stored under: changing one makes values saved under the
// old text unreachable.
std::string_view SaveDataManager::KeyText(SaveKey saveKey) {
  switch (saveKey) {
    case SaveKey::None:
      return "None";
    case SaveKey::ClearedLevel:
      return "ClearedLevel";
    case SaveKey::SelectLevel:
      return "SelectLevel";
    case SaveKey::RoundsPlayed:
      return "RoundsPlayed";
    case SaveKey::Sneezes:
      return "Sneezes";
    case SaveKey::SecondsPlayed:
      return "SecondsPlayed";
    case SaveKey::Medal:
      return "Medal";
  }
  return "None";
}

std::string SaveDataManager::LevelKeyText(SaveKey saveKey, int level) {
  // No separator goes between name and index: Medal of level 12 gives "Medal12".
  return std::string(KeyText(saveKey)) + std::to_string(level);
}

int32_t SaveDataManager::GetLevelIntData(SaveKey saveKey, int level) {
  return _saveDataHandler.GetIntData(LevelKeyText(saveKey, level));
}

void SaveDataManager::SetLevelIntData(SaveKey saveKey, int level, int32_t saveValue) {
  _saveDataHandler.SetIntData(LevelKeyText(saveKey, level), saveValue);
}

std::string SaveDataManager::GetStringData(SaveKey saveKey) {
  return _saveDataHandler.GetStringData(std::string(KeyText(saveKey)));
}

void SaveDataManager::SetStringData(SaveKey saveKey, const std::string& saveValue) {
  _saveDataHandler.SetStringData(std::string(KeyText(saveKey)), saveValue);
}

int32_t SaveDataManager::GetIntData(SaveKey saveKey) {
  return _saveDataHandler.GetIntData(std::string(KeyText(saveKey)));
}

void SaveDataManager::SetIntData(SaveKey saveKey, int32_t saveValue) {
  _saveDataHandler.SetIntData(std::string(KeyText(saveKey)), saveValue);
}

float SaveDataManager::GetFloatData(SaveKey saveKey) {
  return _saveDataHandler.GetFloatData(std::string(KeyText(saveKey)));
}

void SaveDataManager::SetFloatData(SaveKey saveKey, float saveValue) {
  _saveDataHandler.SetFloatData(std::string(KeyText(saveKey)), saveValue);
}

}  // namespace quenby
