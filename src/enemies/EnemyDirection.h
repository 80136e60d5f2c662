// The facing of a plant's artwork. It only chooses which template of a kind is used.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "enemies/EnumNames.h"

namespace quenby {

enum class EnemyDirection : int32_t { Center = 0, Left = 1, Right = 2 };

inline constexpr int kEnemyDirectionCount = 3;
inline constexpr std::array<std::string_view, kEnemyDirectionCount> kEnemyDirectionNames = {
    "Center", "Left", "Right"};

// "Left" for EnemyDirection::Left; "Unknown" outside the enumeration.
constexpr std::string_view ToName(EnemyDirection v) {
  return NameAt(kEnemyDirectionNames, static_cast<int>(v));
}
constexpr std::optional<EnemyDirection> EnemyDirectionFromName(std::string_view name) {
  return ValueNamed<EnemyDirection>(kEnemyDirectionNames, name);
}

}  // namespace quenby
