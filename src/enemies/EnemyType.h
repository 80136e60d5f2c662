// The kinds of pollen plant. The names are what level data writes and what the grouping
// object of each kind is called in the scene.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "enemies/EnumNames.h"

namespace quenby {

enum class EnemyType : int32_t { Cedar = 0, Cypress = 1, Ragweed = 2, OrchardGrass = 3 };

inline constexpr int kEnemyTypeCount = 4;
inline constexpr std::array<std::string_view, kEnemyTypeCount> kEnemyTypeNames = {
    "Cedar", "Cypress", "Ragweed", "OrchardGrass"};

// "Cedar" for EnemyType::Cedar; "Unknown" outside the enumeration.
constexpr std::string_view ToName(EnemyType v) {
  return NameAt(kEnemyTypeNames, static_cast<int>(v));
}
constexpr std::optional<EnemyType> EnemyTypeFromName(std::string_view name) {
  return ValueNamed<EnemyType>(kEnemyTypeNames, name);
}

}  // namespace quenby
