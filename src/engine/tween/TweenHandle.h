// Refers to a tween and configures it fluently:
//   engine.tweens.MoveLocalY(label, 4.0f, 0.5f).SetEase(Ease::OutBack).OnComplete(...);
// Copyable; a handle to a finished or killed tween (or an empty one) is inert: setters and
// Kill do nothing and IsActive() is false.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace quenby::engine {

class TweenManager;

class TweenHandle {
 public:
  TweenHandle() = default;

  // The curve of each cycle (default kDefaultEase).
  TweenHandle& SetEase(Ease ease);
  // loops = number of cycles in all (1 = play once, -1 = endless), each `duration` long.
  // A Yoyo pair of cycles goes to the target and back to the start value.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // From-mode: the value jumps at once to the target given at creation, and the tween
  // plays from there back to the value it had when the tween was created.
  TweenHandle& From();
  // Rounds every written value to whole units.
  TweenHandle& SetSnapping(bool snapping);
  // Called once when the last cycle ends; never for an endless or killed tween.
  TweenHandle& OnComplete(std::function<void()> onComplete);
  // Drops the tween silently once this node is destroyed (for getter/setter tweens whose
  // target lives on a node; node tweens are linked to their node already).
  TweenHandle& SetLink(NodeHandle node);

  // Stops the tween where it is, without completing it: OnComplete is not called and the
  // value stays as last written (a shake takes its offset back: the node returns to rest).
  void Kill();
  // True while the tween still runs (not finished, killed or dropped).
  bool IsActive() const;

 private:
  friend class TweenManager;
  TweenHandle(std::weak_ptr<Tween> tween, TweenManager* manager)
      : tween_(std::move(tween)), manager_(manager) {}

  std::weak_ptr<Tween> tween_;
  TweenManager* manager_ = nullptr;  // valid while tween_ is: the manager owns the tween
};

}  // namespace quenby::engine
