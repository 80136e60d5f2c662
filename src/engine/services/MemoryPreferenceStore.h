// A preference store that lives only as long as the process: for runs that must leave no
// file behind (the autoplayer's copies of a round, tests). Entries are typed as in the
// file store: a missing entry, or one of another type, gives the fallback.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/platform/IPreferenceStore.h"

namespace quenby::engine {

class MemoryPreferenceStore : public IPreferenceStore {
 public:
  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;

 private:
  template <typename T>
  const T* Find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
  }

  std::map<std::string, std::variant<int, float, std::string>, std::less<>> entries_;
};

}  // namespace quenby::engine
