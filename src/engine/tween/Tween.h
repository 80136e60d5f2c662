// The state of one running tween, owned by the TweenManager and configured through a
// TweenHandle. Engine-internal: game code uses TweenHandle.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace quenby::engine {

// How a looping tween starts its next cycle.
enum class LoopType {
  Restart,  // jump back to the start value and play forward again
  Yoyo,     // play backward to the start value, then forward again, and so on
};

struct Tween {
  enum class Kind {
    Value,  // up to three floats read and written through getter/setter
    Shake,  // additive offset of a node's local position
  };

  Kind kind = Kind::Value;
  float duration = 0.0f;  // seconds of one cycle
  double elapsed = 0.0;   // seconds into the whole tween (all cycles)
  Ease ease = kDefaultEase;
  int loops = 1;  // cycles in all; -1 endless
  LoopType loopType = LoopType::Restart;
  bool snapping = false;
  bool finished = false;
  bool killed = false;
  bool isFrom = false;
  NodeHandle link;  // when set, the tween is dropped once this node is gone (a shake's node)
  std::function<void()> onComplete;

  // Value tweens.
  int dimensions = 1;
  std::array<float, 3> from{};
  std::array<float, 3> to{};
  std::function<void(const std::array<float, 3>&)> write;

  // Shakes: the path of offsets (the last one is zero) reached at evenly spaced times.
  std::vector<Vec3> waypoints;
  Vec3 offset{};  // the offset this shake currently adds to the node
};

}  // namespace quenby::engine
