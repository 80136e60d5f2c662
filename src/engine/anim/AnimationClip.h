// A keyframed animation over a node and its children: tracks of position offset,
// rotation, scale, sprite colour or alpha and sprite texture, plus named events at clip
// times. Plain data, shared by every Animator that plays it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace quenby::engine {

enum class AnimProperty {
  Position,  // (x, y) offset added to the node's resting local position, world units
  Rotation,  // degrees added to the resting local rotation
  Scale,     // (x, y) factors on the resting local scale
  Color,     // sprite colour (r, g, b, a), replaces the resting colour
  Alpha,     // sprite alpha only
  Texture,   // sprite texture, switched at each key
};

std::optional<AnimProperty> AnimPropertyFromName(std::string_view name);

struct AnimKeyframe {
  float time = 0.0f;             // seconds from the clip's start
  std::array<float, 4> value{};  // as many components as the property has
  std::string texture;           // Texture tracks only
  Ease ease = Ease::Linear;      // shape of the segment that starts at this key
  bool hold = false;             // keeps this key's value until the next key ("Step" in data)
};

struct AnimationTrack {
  std::string path;  // child path from the animator's node ("Art", "Art/Leaf"); "" = itself
  AnimProperty property = AnimProperty::Position;
  std::vector<AnimKeyframe> keys;  // sorted by time

  // Interpolated value at clip time t (before the first key: the first; after: the last).
  std::array<float, 4> Sample(float t) const;
  // Texture shown at clip time t (the last key at or before t, else the first).
  const std::string& SampleTexture(float t) const;
};

struct AnimationEvent {
  float time = 0.0f;     // seconds from the clip's start, 0..duration
  std::string function;  // handler name registered with Animator::SetEventHandler
};

struct AnimationClip {
  std::string name;
  float duration = 1.0f;  // seconds; above 0 for a looping clip
  bool loop = false;      // a non-looping clip holds its last pose
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

}  // namespace quenby::engine
