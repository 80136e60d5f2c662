// Named ease curves. Data files name them by the enumerator's name ("OutQuad"), so a
// designer picks the feel of a slide without touching code.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quenby::engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of a tween that sets none.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1 (clamped): exactly 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between.
float Evaluate(Ease ease, float t);

// The ease named exactly like its enumerator ("InOutBack"), or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

// The enumerator's name ("OutQuad"); empty for a value that is no enumerator.
std::string_view EaseName(Ease ease);

// Every ease's name, in declaration order (for the message on an unknown one).
std::vector<std::string_view> EaseNames();

}  // namespace quenby::engine
