/*
 * Maps property names to AnimProperty values and evaluates a track at a clip time, blending
 * numeric keys and switching textures without a blend.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Math.h"

namespace quenby::engine {

std::optional<AnimProperty> AnimPropertyFromName(std::string_view name) {
  if (name == "position") return AnimProperty::Position;
  if (name == "rotation") return AnimProperty::Rotation;
  if (name == "scale") return AnimProperty::Scale;
  if (name == "color") return AnimProperty::Color;
  if (name == "alpha") return AnimProperty::Alpha;
  if (name == "texture") return AnimProperty::Texture;
  return std::nullopt;
}

std::array<float, 4> AnimationTrack::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Clips have a handful of keys: a linear walk beats anything cleverer here.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  // t is now strictly between the first and last key, so i + 1 is in range and a.time <= t <
  // b.time.
  const AnimKeyframe& a = keys[i];
  const AnimKeyframe& b = keys[i + 1];
  const float span = b.time - a.time;
  if (a.hold) return a.value;
  // Linear keys at 1 s and 3 s with values 0 and 8 give u = 0.25 and a result of 2 at 1.5 s.
  const float u = span > 0.0f ? Evaluate(a.ease, (t - a.time) / span) : 1.0f;
  std::array<float, 4> out{};
  for (size_t c = 0; c < out.size(); ++c) out[c] = Lerp(a.value[c], b.value[c], u);
  return out;
}

const std::string& AnimationTrack::SampleTexture(float t) const {
  static const std::string kNone;
  if (keys.empty()) return kNone;
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  return keys[i].texture;
}

}  // namespace quenby::engine
