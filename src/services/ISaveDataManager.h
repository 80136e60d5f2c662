// The string-keyed store behind the save data: every value the game keeps across
// launches goes through one of these six calls.
#pragma once

#include <cstdint>
#include <string>

namespace quenby {

class ISaveDataManager {
 public:
  virtual ~ISaveDataManager() = default;
  // Text under the key; "" when it was never written.
  virtual std::string GetStringData(const std::string& saveKey) = 0;
  virtual void SetStringData(const std::string& saveKey, const std::string& saveValue) = 0;
  // Whole number under the key; 0 when it was never written.
  virtual int32_t GetIntData(const std::string& saveKey) = 0;
  virtual void SetIntData(const std::string& saveKey, int32_t saveValue) = 0;
  // Float under the key; 0.0 when it was never written.
  virtual float GetFloatData(const std::string& saveKey) = 0;
  virtual void SetFloatData(const std::string& saveKey, float saveValue) = 0;
};

}  // namespace quenby
