// Runs every tween on game time. The engine calls Advance once per frame after the
// scheduler. Tweens update in creation order; a tween created during Advance (from an
// OnComplete) first updates on the next frame. Start values are read when a tween is
// created, so a tween made this frame starts from where the node is now.
//
// Node tweens resolve their node through the scene on every update and are dropped
// silently (no OnComplete) once it is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace quenby::engine {

class TweenManager {
 public:
  // Shakes draw their directions from random (the run's seeded source).
  TweenManager(Scene& scene, Random& random);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // Moves every running tween on by deltaSeconds (1/60 s per frame).
  void Advance(float deltaSeconds);

  // Tweens the node's local x (world units) to `to` over `duration` seconds.
  TweenHandle MoveLocalX(NodeHandle node, float to, float duration);
  // Tweens the node's local y (world units) to `to` over `duration` seconds.
  TweenHandle MoveLocalY(NodeHandle node, float to, float duration);
  // Tweens the node's whole local position to `to` over `duration` seconds.
  TweenHandle MoveLocal(NodeHandle node, Vec3 to, float duration);
  // Tweens any float (a sprite colour's alpha) from getter() to `to` over `duration` s.
  TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration);

  // Shakes the node's local position around where it rests for `duration` seconds:
  // `vibrato` direction changes per second (e.g. 10), each new direction up to
  // `randomnessDegrees` (0..180, e.g. 90) away from the opposite of the previous one,
  // offsets up to `strength` per axis (world units; x and y: the view is flat, so depth
  // never shakes), shrinking to nothing by the end when fadeOut, whole units when
  // snapping. Shakes add up: each replaces only its own offset of the last frame, so
  // overlapping shakes combine and the node ends exactly at rest, even if something else
  // moved it meanwhile (that move is kept).
  TweenHandle ShakePosition(NodeHandle node, float duration, Vec3 strength, int vibrato,
                            float randomnessDegrees, bool snapping, bool fadeOut);

  // Tweens still running.
  size_t ActiveCount() const;

  // Every position shake made from now on reaches this share of its strength (the
  // player's calm screen: 0.25); the random path it takes stays the same.
  float shakeStrengthScale = 1.0f;

 private:
  friend class TweenHandle;

  // Where a shaken node rests, and what the shakes last wrote to it, so that a move made by
  // anyone else in between can be told apart from the shakes' own offsets.
  struct ShakenNode {
    NodeHandle node;
    Vec3 rest;
    Vec3 written;
  };

  TweenHandle Add(std::shared_ptr<Tween> tween);
  TweenHandle MoveAxes(NodeHandle node, Vec3 to, float duration, int firstAxis, int count);
  bool Alive(const Tween& tween) const;
  void Update(Tween& tween, float deltaSeconds);
  void WriteValue(Tween& tween, int cycle, float cycleProgress);
  void SetFrom(Tween& tween);
  void Kill(Tween& tween);
  // Writes rest + the sum of the running shakes' offsets to the node (rest alone, and
  // forgets it, when none runs any more).
  void ApplyShakes(NodeHandle node);

  Scene& scene_;
  Random& random_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;  // created during Advance: start next frame
  std::vector<ShakenNode> shaken_;
  bool advancing_ = false;
};

}  // namespace quenby::engine
