// Typed key-value entries that outlive the process: the preference file on a desktop, the
// page's lasting storage in a browser.
#pragma once

#include <string>
#include <string_view>

namespace quenby::engine {

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
};

}  // namespace quenby::engine
