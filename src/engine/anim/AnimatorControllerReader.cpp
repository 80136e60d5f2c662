/*
 * Builds an animator's state machine from JSON and turns the names that link its parts into
 * indices. The order of reading matters: states look up clips, the entry state and transitions
 * look up states, and conditions look up parameters, each in what `out` already holds. A mistake
 * is noted as a problem and reading mostly goes on, so one pass can report several. The result
 * counts as good only when the number of problems has not grown, because a controller with
 * mistakes is still filled in part.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include <set>

#include "engine/data/DataBounds.h"

namespace quenby::engine {

namespace {

constexpr const char* kAnyStateName = "AnyState";
// Not a curve: the key's value holds until the next key.
constexpr const char* kHoldEase = "Step";

// The property decides which slots of key.value are filled, from the front: two for position and
// scale, one for rotation and alpha, four for a color. A texture key uses key.texture instead.
// When a number is refused, key.value keeps its default.
void ReadKey(DataReader& r, AnimProperty property, AnimKeyframe& key) {
  r.ReadInRange("time", key.time, 0.0f, bounds::kSeconds);
  switch (property) {
    case AnimProperty::Position:
    case AnimProperty::Scale: {
      // A scale of 1e8 asks the renderer for a sprite no software renderer can fill.
      const float limit = property == AnimProperty::Scale ? bounds::kScale : bounds::kWorld;
      Vec2 v{};
      if (r.ReadInRange("value", v, -limit, limit)) key.value = {v.x, v.y, 0.0f, 0.0f};
      break;
    }
    case AnimProperty::Rotation:
    case AnimProperty::Alpha: {
      const float limit = property == AnimProperty::Alpha ? 1.0f : bounds::kAngle;
      float v = 0.0f;
      // Alpha runs from 0 to 1, while a rotation may go equally far either way.
      if (r.ReadInRange("value", v, property == AnimProperty::Alpha ? 0.0f : -limit, limit)) {
        key.value = {v, 0.0f, 0.0f, 0.0f};
      }
      break;
    }
    case AnimProperty::Color: {
      Color c{};
      if (r.Read("value", c)) key.value = {c.r, c.g, c.b, c.a};
      break;
    }
    case AnimProperty::Texture:
      r.Read("texture", key.texture);
      break;
  }
  std::string ease;
  if (r.ReadOptional("ease", ease)) {
    // The hold name is tested before the curves because it sets a flag and leaves key.ease alone.
    // It is also added to the known names below, so that the message offers it.
    if (ease == kHoldEase) {
      key.hold = true;
    } else if (auto e = EaseFromName(ease)) {
      key.ease = *e;
    } else {
      std::vector<std::string_view> known = EaseNames();
      known.push_back(kHoldEase);
      r.FieldProblem("ease", UnknownNameMessage("ease", ease, known));
    }
  }
  r.RejectUnknownFields();
}

// The property has to be read before the keys, since it decides how each value is parsed and which
// range applies. With an unknown property the keys are skipped, and so is the check for an empty
// track, as neither could say anything useful.
void ReadTrack(DataReader& r, AnimationTrack& track) {
  r.ReadOptional("path", track.path);
  std::string property;
  bool known = false;
  if (r.Read("property", property)) {
    if (auto p = AnimPropertyFromName(property)) {
      track.property = *p;
      known = true;
    } else {
      r.FieldProblem("property", UnknownNameMessage("property", property,
                                                    {"position", "rotation", "scale", "color",
                                                     "alpha", "texture"}));
    }
  }
  r.ReadList("keys", [&](DataReader k) {
    if (!k.RequireObject() || !known) return;
    AnimKeyframe key;
    ReadKey(k, track.property, key);
    // Equal times pass; only a step back is a problem. The key is kept all the same, so the next
    // one is compared with it: times 0, 0.5, 0.4, 0.45 give one problem, for 0.4.
    if (!track.keys.empty() && key.time < track.keys.back().time) {
      k.FieldProblem("time", "keys must be in time order: " + std::to_string(key.time) +
                                 " comes after " + std::to_string(track.keys.back().time));
    }
    track.keys.push_back(std::move(key));
  });
  if (known && track.keys.empty()) r.FieldProblem("keys", "a track needs at least one key");
  r.RejectUnknownFields();
}

void ReadClip(DataReader& r, AnimationClip& clip) {
  r.Read("name", clip.name);
  r.ReadInRange("duration", clip.duration, 0.0f, bounds::kSeconds);
  r.ReadOptional("loop", clip.loop);
  // A looping clip needs a length to wrap around; a clip that plays once may have length 0 and
  // just set a pose.
  if (clip.duration < 0.0f || (clip.loop && clip.duration <= 0.0f)) {
    r.FieldProblem("duration", std::string("must be ") + (clip.loop ? "above 0" : "0 or more") +
                                   ", found " + std::to_string(clip.duration));
  }
  r.ReadList(
      "tracks",
      [&](DataReader t) {
        if (!t.RequireObject()) return;
        AnimationTrack track;
        ReadTrack(t, track);
        clip.tracks.push_back(std::move(track));
      },
      true);
  r.ReadList(
      "events",
      [&](DataReader e) {
        if (!e.RequireObject()) return;
        AnimationEvent event;
        e.ReadInRange("time", event.time, 0.0f, bounds::kSeconds);
        e.Read("function", event.function);
        // This relies on the duration read above. Both ends count as inside: in a clip of 2.0
        // seconds an event at 2.0 is accepted and one at 2.1 is a problem.
        if (event.time < 0.0f || event.time > clip.duration) {
          e.FieldProblem("time", "must lie within the clip, 0.." + std::to_string(clip.duration) +
                                     ", found " + std::to_string(event.time));
        }
        e.RejectUnknownFields();
        clip.events.push_back(std::move(event));
      },
      true);
  r.RejectUnknownFields();
}

// The views point into the controller's own state names, so use them before `states` changes.
std::vector<std::string_view> StateNames(const AnimatorController& controller) {
  std::vector<std::string_view> names;
  for (const auto& state : controller.states) names.push_back(state.name);
  return names;
}

void ReadCondition(DataReader& c, const AnimatorController& controller,
                   AnimatorController::Transition& transition) {
  if (!c.RequireObject()) return;
  AnimatorController::Condition condition;
  std::string parameter;
  if (c.Read("parameter", parameter)) {
    condition.parameter = controller.FindParameter(parameter);
    if (condition.parameter < 0) {
      std::vector<std::string_view> known;
      for (const auto& p : controller.parameters) known.push_back(p.name);
      c.FieldProblem("parameter",
                     "no parameter named \"" + parameter + "\"" + KnownNamesNote(parameter, known));
    }
  }
  c.ReadOptional("value", condition.value);
  c.RejectUnknownFields();
  // A condition with an unknown parameter is dropped, so that -1 is not stored as an index.
  if (condition.parameter >= 0) transition.conditions.push_back(condition);
}

// True when the transition leads between known states and can be kept.
bool ReadTransition(DataReader& t, const AnimatorController& controller,
                    AnimatorController::Transition& transition) {
  if (!t.RequireObject()) return false;
  std::string from, to;
  if (t.Read("from", from)) {
    // kAnyState and a failed FindState are both -1. Only the text in `from` tells them apart,
    // which is why the checks here and at the end compare the name as well.
    transition.from =
        from == kAnyStateName ? AnimatorController::kAnyState : controller.FindState(from);
    if (from != kAnyStateName && transition.from < 0) {
      std::vector<std::string_view> known = StateNames(controller);
      known.push_back(kAnyStateName);
      t.FieldProblem("from", "no state named \"" + from + "\"" + KnownNamesNote(from, known));
    }
  }
  if (t.Read("to", to)) {
    transition.to = controller.FindState(to);
    if (transition.to < 0) {
      t.FieldProblem("to",
                     "no state named \"" + to + "\"" + KnownNamesNote(to, StateNames(controller)));
    }
  }
  t.ReadList(
      "conditions", [&](DataReader c) { ReadCondition(c, controller, transition); }, true);
  // Read into a local first, so that an absent field leaves the optional empty, which differs from
  // an exit time of 0.
  float exitTime = 0.0f;
  if (t.ReadOptionalInRange("exitTime", exitTime, 0.0f, bounds::kSeconds))
    transition.exitTime = exitTime;
  // An empty list of conditions always holds, so such a transition could be taken from whatever
  // state is current.
  if (transition.from == AnimatorController::kAnyState && transition.conditions.empty()) {
    t.Problem("a transition from any state needs at least one condition");
  }
  t.RejectUnknownFields();
  // A missing "from" leaves the index at its default, kAnyState, but the text empty, so the
  // transition is dropped and not taken for one from any state.
  return transition.to >= 0 && (transition.from >= 0 || from == kAnyStateName);
}

}  // namespace

// Entries are appended to `out` without clearing it first, so pass a fresh controller. On false it
// may hold some of the data and should not be played.
bool ReadAnimatorController(DataReader& reader, AnimatorController& out) {
  const size_t before = reader.Problems().Count();
  if (!reader.RequireObject()) return false;

  // One set serves three lists and is cleared between them: names must be unique within a list,
  // but a clip and a state may share one.
  std::set<std::string> names;
  reader.ReadList(
      "parameters",
      [&](DataReader p) {
        if (!p.RequireObject()) return;
        AnimatorController::Parameter param;
        p.Read("name", param.name);
        p.ReadOptional("default", param.defaultValue);
        if (!names.insert(param.name).second) {
          p.FieldProblem("name", "parameter \"" + param.name + "\" is declared twice");
        }
        p.RejectUnknownFields();
        out.parameters.push_back(std::move(param));
      },
      true);

  names.clear();
  reader.ReadList("clips", [&](DataReader c) {
    if (!c.RequireObject()) return;
    AnimationClip clip;
    ReadClip(c, clip);
    if (!names.insert(clip.name).second) {
      c.FieldProblem("name", "clip \"" + clip.name + "\" is declared twice");
    }
    out.clips.push_back(std::move(clip));
  });

  names.clear();
  reader.ReadList("states", [&](DataReader s) {
    if (!s.RequireObject()) return;
    AnimatorController::State state;
    std::string clip;
    s.Read("name", state.name);
    // A state of this name could not be the source of a transition, because "from" would read it
    // as any state.
    if (state.name == kAnyStateName) {
      s.FieldProblem("name", "\"AnyState\" is reserved for transitions from any state");
    } else if (!names.insert(state.name).second) {
      s.FieldProblem("name", "state \"" + state.name + "\" is declared twice");
    }
    if (s.Read("clip", clip)) {
      state.clip = out.FindClip(clip);
      if (state.clip < 0) {
        s.FieldProblem("clip", "no clip named \"" + clip + "\"");
        // Index 0 stands in for the unknown clip so that no negative index is stored; the problem
        // just noted still makes the whole read fail.
        state.clip = 0;
      }
    }
    s.RejectUnknownFields();
    out.states.push_back(std::move(state));
  });
  if (out.states.empty()) reader.FieldProblem("states", "a controller needs at least one state");

  std::string entry;
  if (reader.Read("entryState", entry)) {
    out.entryState = out.FindState(entry);
    if (out.entryState < 0) {
      reader.FieldProblem("entryState", "no state named \"" + entry + "\"");
      out.entryState = 0;
    }
  }

  // Read after all states are in, so a transition may name any of them, whatever their order in
  // the file.
  reader.ReadList(
      "transitions",
      [&](DataReader t) {
        AnimatorController::Transition transition;
        if (ReadTransition(t, out, transition)) out.transitions.push_back(std::move(transition));
      },
      true);

  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

// The controller is filled through a reference while it is still mutable and handed out as const.
// After a problem the partly filled object is released and the caller gets nullptr.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path,
                                                                 DataProblems& problems) {
  auto controller = std::make_shared<AnimatorController>();
  const bool ok = ReadDataFile(path, problems, [&](DataReader& reader) {
    return ReadAnimatorController(reader, *controller);
  });
  return ok ? controller : nullptr;
}

}  // namespace quenby::engine
