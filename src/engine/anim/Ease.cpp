/*
 * Turns a key segment's linear progress into eased progress and looks eases up by name. ApplyEase
 * clamps its input and computes the chosen curve; AnimEaseFromName searches a fixed table, and
 * AnimEaseNames gives the same names as text for messages. Nothing here keeps state between calls.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace quenby::engine {

namespace {

// Four pieces of one parabola, each shifted to its own centre and raised so that neighbours meet.
// For u = 0.5 the second applies: u becomes about -0.045, and 7.5625 * u * u + 0.75 gives about
// 0.766.
float OutBounce(float u) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (u < 1.0f / d) return n * u * u;
  if (u < 2.0f / d) {
    u -= 1.5f / d;
    return n * u * u + 0.75f;
  }
  if (u < 2.5f / d) {
    u -= 2.25f / d;
    return n * u * u + 0.9375f;
  }
  u -= 2.625f / d;
  return n * u * u + 0.984375f;
}

// The size must equal the number of rows: a spare slot would hold a null name for AnimEaseFromName
// to compare with. A new ease also goes into the text of AnimEaseNames.
constexpr std::array<std::pair<const char*, AnimEase>, 11> kEases = {{
    {"Linear", AnimEase::Linear},
    {"Step", AnimEase::Step},
    {"InQuad", AnimEase::InQuad},
    {"OutQuad", AnimEase::OutQuad},
    {"InOutQuad", AnimEase::InOutQuad},
    {"InSine", AnimEase::InSine},
    {"OutSine", AnimEase::OutSine},
    {"InOutSine", AnimEase::InOutSine},
    {"OutBack", AnimEase::OutBack},
    {"OutBounce", AnimEase::OutBounce},
    {"OutElastic", AnimEase::OutElastic},
}};

}  // namespace

float ApplyEase(AnimEase ease, float u) {
  u = Clamp01(u);
  switch (ease) {
    case AnimEase::Linear:
      return u;
    case AnimEase::Step:
      return 0.0f;
    case AnimEase::InQuad:
      return u * u;
    case AnimEase::OutQuad:
      return u * (2.0f - u);
    case AnimEase::InOutQuad:
      return u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
    case AnimEase::InSine:
      return 1.0f - std::cos(u * kPi * 0.5f);
    case AnimEase::OutSine:
      return std::sin(u * kPi * 0.5f);
    case AnimEase::InOutSine:
      return 0.5f * (1.0f - std::cos(u * kPi));
    case AnimEase::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.0f;
      const float v = u - 1.0f;
      return 1.0f + c3 * v * v * v + c1 * v * v;
    }
    case AnimEase::OutBounce:
      return OutBounce(u);
    case AnimEase::OutElastic: {
      // The formula gives about 1.0005 at u = 1, so the ends are returned exactly.
      if (u <= 0.0f || u >= 1.0f) return u;
      constexpr float c4 = 2.0f * kPi / 3.0f;
      return std::pow(2.0f, -10.0f * u) * std::sin((u * 10.0f - 0.75f) * c4) + 1.0f;
    }
  }
  return u;
}

std::optional<AnimEase> AnimEaseFromName(std::string_view name) {
  for (const auto& [n, e] : kEases) {
    if (name == n) return e;
  }
  return std::nullopt;
}

const char* AnimEaseNames() {
  return "Linear, Step, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, OutBack, "
         "OutBounce, OutElastic";
}

}  // namespace quenby::engine
