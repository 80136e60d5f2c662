// Name <-> value lookup shared by the game's enumerations, so authored data can name an
// enumerator exactly as it is declared ("Cedar", "_5WayShot") or give its number.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quenby {

// The declared name of value `index`, or "Unknown" for a number outside the enumeration.
template <size_t N>
constexpr std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
  if (index < 0 || static_cast<size_t>(index) >= N) return "Unknown";
  return names[static_cast<size_t>(index)];
}

// The value whose declared name is `name` (case-sensitive), or nothing.
template <typename E, size_t N>
constexpr std::optional<E> ValueNamed(const std::array<std::string_view, N>& names,
                                      std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace quenby
