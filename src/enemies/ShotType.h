// The catalogue of shot-pattern kinds. Each has one template in data/shots.json; the
// names (and the numbers) are what level data stores.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "enemies/EnumNames.h"

namespace quenby {

// X-macro so the enumerators and their names can never drift apart.
#define QUENBY_SHOT_TYPES(X)       \
  X(_5WayShot)                     \
  X(_5WayShotLockOn)               \
  X(_8WayShot)                     \
  X(_8WayShotLockOn)               \
  X(_11WayShot)                    \
  X(_11WayShotLockOn)              \
  X(_20WayAllRangeShot)            \
  X(_20WayHalfRangeShot)           \
  X(_30WayAllRangeShot)            \
  X(_30WayHalfRangeShot)           \
  X(CircleShot)                    \
  X(HomingShot)                    \
  X(LinearLockOnShot)              \
  X(LinearShot)                    \
  X(OverTake6WayShot)              \
  X(OverTakeCurve6WayShot)         \
  X(OverTakeCurve8WayLockOnShot)   \
  X(PaintLockOnShot_HeartMark)     \
  X(PaintLockOnShot_You)           \
  X(PaintShot_Hate)                \
  X(PaintShot_HeartMark)           \
  X(PaintShot_I)                   \
  X(PaintShot_Love)                \
  X(PaintShot_Me)                  \
  X(PaintShot_Need)                \
  X(PaintShot_Next)                \
  X(PaintShot_See)                 \
  X(PaintShot_Orvane)              \
  X(PaintShot_Stop)                \
  X(PaintShot_With)                \
  X(PaintShot_Year)                \
  X(PaintShot_You)                 \
  X(RandomShot)                    \
  X(SinWaveBullet4WayAimingShot)   \
  X(SinWaveBullet5WayShot)         \
  X(SinWaveBullet9WayAllRangeShot) \
  X(Spiral4WayShot)                \
  X(SpiralLeftShot)                \
  X(SpiralMulti4WayShot)           \
  X(SpiralMultiLeftShot)           \
  X(SpiralMultiRightShot)          \
  X(SpiralRightShot)               \
  X(Spread7WayLockOnShot)          \
  X(Spread9WayShot)                \
  X(Waving3WayLockOnShot)          \
  X(Waving4WayShot)                \
  X(Waving8WayAllRangeShot)

// Turns each entry into an enumerator with a comma. The first, _5WayShot, gets 0 and the rest
// count up; C++ allows the comma left after the last one.
#define QUENBY_SHOT_TYPE_ENUMERATOR(name) name,
// The # operator makes a string of the entry exactly as spelled, leading underscore included.
#define QUENBY_SHOT_TYPE_NAME(name) #name,
// Contributes one to the sum that counts the entries.
#define QUENBY_SHOT_TYPE_ONE(name) +1

// Values 0..46 in declaration order.
enum class ShotType : int32_t { QUENBY_SHOT_TYPES(QUENBY_SHOT_TYPE_ENUMERATOR) };

// Expands to 0 +1 +1 and so on, one +1 per entry, which gives a compile-time constant usable as
// the array size.
inline constexpr int kShotTypeCount = 0 QUENBY_SHOT_TYPES(QUENBY_SHOT_TYPE_ONE);
// Built from the same list in the same order, so index i holds the name of value i, as NameAt and
// ValueNamed require: CircleShot is value 10 and its name sits at index 10.
inline constexpr std::array<std::string_view, kShotTypeCount> kShotTypeNames = {
    QUENBY_SHOT_TYPES(QUENBY_SHOT_TYPE_NAME)};

#undef QUENBY_SHOT_TYPE_ENUMERATOR
#undef QUENBY_SHOT_TYPE_NAME
#undef QUENBY_SHOT_TYPE_ONE

// Adding or removing a kind stops the build until this number is changed too. Reordering is not
// caught, yet it shifts the values, and level data that stores numbers would then mean other
// kinds.
static_assert(kShotTypeCount == 47, "the shot catalogue has 47 kinds");

// "_5WayShot" for ShotType::_5WayShot; "Unknown" outside the enumeration.
constexpr std::string_view ToName(ShotType v) {
  // The cast is what lets an out-of-range value reach NameAt, whose bounds check handles it.
  return NameAt(kShotTypeNames, static_cast<int>(v));
}
// Searches the names in order: "CircleShot" gives value 10, while "circleshot" or an unknown name
// gives nullopt.
constexpr std::optional<ShotType> ShotTypeFromName(std::string_view name) {
  return ValueNamed<ShotType>(kShotTypeNames, name);
}

}  // namespace quenby
