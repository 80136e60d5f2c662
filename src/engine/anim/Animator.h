// Plays an AnimatorController on its node on game time: bool parameters steer the
// transitions, `speed` scales playback, and clip events call handlers the game registers
// by name. Each event fires once every time playback crosses its time (also across loop
// wraps and at any speed); an event at time 0 fires when its state is entered.
//
// Tracks write over the resting pose of their target node (captured the first time a
// property is animated); properties the current clip does not animate return to rest.
// Animate a child node that nothing else moves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace quenby::engine {

class Animator : public Behaviour {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Sets a bool parameter; false when the controller has no parameter of that name.
  bool SetBool(std::string_view name, bool value);
  // The parameter's value; false for an unknown name.
  bool GetBool(std::string_view name) const;

  // Playback speed multiplier, e.g. 1.0; values below 0 play as 0 (paused).
  float speed = 1.0f;

  // Calls `handler` whenever an event with this function name fires. Replaces any
  // earlier handler of that name; events without a handler are ignored.
  void SetEventHandler(std::string function, std::function<void()> handler);

  // Jumps to a state now (its time 0); false for an unknown state.
  bool Play(std::string_view state);
  const std::string& CurrentStateName() const;
  // Clip seconds played in the current state (grows past the end of a held clip).
  double StateTime() const { return time_; }

  // One frame: at most one transition, then playback advances by deltaSeconds * speed,
  // the pose is written and the crossed events fire in time order.
  void Update(float deltaSeconds) override;

  const AnimatorController& Controller() const { return *controller_; }

 private:
  struct Target {
    std::string path;
    NodeHandle node;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    bool hasColor = false, hasTexture = false;
    Vec3 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Color color{};
    std::string texture;
  };

  void Enter(int state);
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void TryTransition();
  void CollectEvents(double from, double to, bool includeFrom, std::vector<std::string>& out) const;
  void ApplyPose();
  Target* ResolveTarget(const std::string& path);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;
  int state_ = 0;
  double time_ = 0.0;
  bool justEntered_ = true;
  std::vector<Target> targets_;
  std::unordered_map<std::string, std::function<void()>> handlers_;
};

}  // namespace quenby::engine
