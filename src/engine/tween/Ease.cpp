/*
 * Computes eased progress from linear progress with one closed formula per curve, and converts
 * between eases and their names. Evaluate settles the ends first, so the formulas only see values
 * strictly between 0 and 1; the polynomial and bounce families share small helpers. The name
 * functions all scan one constant table, and nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace quenby::engine {

namespace {

// Sets how far the Back curves overshoot: about 10% of the distance with this value.
constexpr float kBack = 1.70158f;
// The in-out form halves each half's height, so it needs a larger factor to keep roughly the same
// 10% overshoot.
constexpr float kBackInOut = kBack * 1.525f;
// One full wave per 0.3 of progress, since the sine's argument advances by 10 t.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// Here the argument advances by 20 t, which gives one wave per 0.225 of progress.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas that meet at height 1. Because n equals d squared, the first reaches 1 at t =
// 1/d; each later one is centred on its own dip, with low points of 0.75, 0.9375 and 0.984375.
// Changing one constant alone breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out curves: the in-curve on the first half, the out-curve mirrored on the second.
float Power(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// The factor 2^(n-1) brings the first half to exactly 0.5 in the middle. For n = 3, t = 0.25 gives
// 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, int n) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * Power(t, n)
                  : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Keep the entries in the enum's order, which EaseNames passes on, and the size equal to their
// number: a spare slot would become Linear with an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

// The negated test also sends NaN to 0. The range check keeps the circular curves' square roots
// real.
float Evaluate(Ease ease, float t) {
  // Exact ends, so a finished tween sits exactly on its target whatever the curve.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return Power(t, 2);
    case Ease::OutQuad:
      return 1.0f - Power(1.0f - t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return Power(t, 3);
    case Ease::OutCubic:
      return 1.0f - Power(1.0f - t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return Power(t, 4);
    case Ease::OutQuart:
      return 1.0f - Power(1.0f - t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return Power(t, 5);
    case Ease::OutQuint:
      return 1.0f - Power(1.0f - t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    // The formula alone would give about 0.001 at t = 0, so the curve starts with a tiny step;
    // OutExpo ends with one.
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    // u runs from -1 to 0. At t = 0.5 the result is about 1.088, already past the target.
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    // The power of two is the growing envelope; the 10.75 shift puts the sine at -1 when t = 1, so
    // the wave ends on the target.
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    // At t = 0.5 the sine is -1 and both branches give 0.5, so the halves join.
    case Ease::InOutElastic: {
      const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    // The out-curve flipped in both time and value.
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

// The match is case-sensitive: "outquad" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [ease, easeName] : kNames) {
    if (easeName == name) return ease;
  }
  return std::nullopt;
}

// The views refer to string literals, so they stay valid for the whole run.
std::vector<std::string_view> EaseNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : kNames) names.push_back(entry.second);
  return names;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, easeName] : kNames) {
    if (e == ease) return easeName;
  }
  return {};  // not an enumerator (a bad cast)
}

}  // namespace quenby::engine
