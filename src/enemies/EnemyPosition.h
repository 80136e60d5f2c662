// The anchor slots a plant can stand on. Position1..Position10 index the anchor list of
// the enemy settings; Max is the number of slots and never a slot itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "enemies/EnumNames.h"

namespace quenby {

enum class EnemyPosition : int32_t {
  Position1 = 0,
  Position2 = 1,
  Position3 = 2,
  Position4 = 3,
  Position5 = 4,
  Position6 = 5,
  Position7 = 6,
  Position8 = 7,
  Position9 = 8,
  Position10 = 9,
  Max = 10,
};

// Number of enumerators, Max included (data may name Max; validation rejects it).
inline constexpr int kEnemyPositionCount = 11;
inline constexpr std::array<std::string_view, kEnemyPositionCount> kEnemyPositionNames = {
    "Position1", "Position2", "Position3", "Position4",  "Position5", "Position6",
    "Position7", "Position8", "Position9", "Position10", "Max"};

// "Position3" for EnemyPosition::Position3; "Unknown" outside the enumeration.
constexpr std::string_view ToName(EnemyPosition v) {
  return NameAt(kEnemyPositionNames, static_cast<int>(v));
}
constexpr std::optional<EnemyPosition> EnemyPositionFromName(std::string_view name) {
  return ValueNamed<EnemyPosition>(kEnemyPositionNames, name);
}

}  // namespace quenby
