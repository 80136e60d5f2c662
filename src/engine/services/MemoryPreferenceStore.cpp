/*
 * Keeps typed preferences in one ordered map and writes nothing to disk. A setter overwrites the
 * entry whatever type it had, and a getter asks Find for a pointer to its own type, where null
 * covers both a missing key and another type.
 */
#include "engine/services/MemoryPreferenceStore.h"

namespace quenby::engine {

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
  // Looks at the key only: after SetString("a", "x") this is true, yet GetInt("a") gives its
  // fallback.
  return entries_.find(key) != entries_.end();
}

int MemoryPreferenceStore::GetInt(std::string_view key, int fallback) const {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : fallback;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
  entries_.insert_or_assign(std::string(key), value);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : fallback;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
  entries_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key,
                                             std::string_view fallback) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(fallback);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace quenby::engine
