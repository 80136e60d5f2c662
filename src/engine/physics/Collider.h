// Base of the trigger shapes on a node. The trigger world finds them by walking the scene,
// so a collider needs no registration, and one whose node is destroyed or inactive (or
// that is disabled) simply stops taking part.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/TriggerContact.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

class Collider : public Component {
 public:
  // The shape in world units right now: a circle, or an axis-aligned box.
  struct WorldShape {
    bool isCircle = true;
    Vec2 centre{};
    float radius = 0.0f;  // circles
    Vec2 halfSize{};      // boxes
  };

  // A pair makes contact events only when at least one of its colliders is a trigger.
  bool isTrigger = true;
  // Centre relative to the node, in the node's local units (scaled and rotated with it).
  Vec2 offset{};

  // Called, after the physics step that found it, when a contact with this collider
  // begins. Listeners may destroy nodes, their own included.
  void AddTriggerEnterListener(std::function<void(const TriggerContact&)> listener) {
    listeners_.push_back(std::move(listener));
  }
  bool HasTriggerListeners() const { return !listeners_.empty(); }

  virtual WorldShape ComputeWorldShape() const = 0;

 private:
  friend class TriggerWorld;
  std::vector<std::function<void(const TriggerContact&)>> listeners_;
};

}  // namespace quenby::engine
