// The state machine an Animator runs: states each playing a clip, bool parameters with
// defaults, and transitions (from one state or from any state) taken when all their bool
// conditions hold and, optionally, the state has played to an exit time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace quenby::engine {

struct AnimatorController {
  static constexpr int kAnyState = -1;

  struct Parameter {
    std::string name;
    bool defaultValue = false;
  };
  struct State {
    std::string name;
    int clip = 0;  // index into clips
  };
  struct Condition {
    int parameter = 0;  // index into parameters
    bool value = true;
  };
  struct Transition {
    int from = kAnyState;  // index into states, or kAnyState
    int to = 0;
    std::vector<Condition> conditions;  // all must hold
    // Normalised time of the source state (1.0 = one full play of its clip) before which
    // the transition waits; none = at once.
    std::optional<float> exitTime;
  };

  std::vector<Parameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<State> states;
  std::vector<Transition> transitions;  // tried in this order, any-state ones first
  int entryState = 0;

  // Index of the parameter / state / clip with this name, or -1.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int FindClip(std::string_view name) const;
};

}  // namespace quenby::engine
