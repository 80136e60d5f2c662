// Named ease curves for keyframe interpolation: each maps 0..1 to 0..1 (some overshoot).
#pragma once

#include <optional>
#include <string_view>

namespace quenby::engine {

enum class AnimEase {
  Linear,
  Step,  // holds the segment's first value until the next key
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  OutBack,  // overshoots a little past the target, then settles
  OutBounce,
  OutElastic,
};

// Eased progress for u in 0..1, e.g. ApplyEase(AnimEase::OutQuad, 0.5f) == 0.75f.
float ApplyEase(AnimEase ease, float u);
// The ease named "OutBack" and so on, or nothing.
std::optional<AnimEase> AnimEaseFromName(std::string_view name);
// "Linear, Step, InQuad, ..." for messages.
const char* AnimEaseNames();

}  // namespace quenby::engine
