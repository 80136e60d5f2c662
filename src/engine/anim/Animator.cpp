/*
 * Runs an animator's state machine and writes the resulting pose to nodes and sprites. Each Update
 * takes at most one transition, advances time_, collects the events in the stretch just played,
 * writes the pose and only then calls the handlers. The controller is shared and read-only, while
 * parameter values, play time and the captured resting poses belong to the animator. A state_ of
 * -1 means there is nothing to play, and Update then returns at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace quenby::engine {

namespace {

// More loop wraps than this in one frame means a clip far shorter than a frame: firing
// its events thousands of times would only stall the frame.
constexpr int64_t kMaxWrapsPerFrame = 64;

// Walks one child name per turn: "Art/Leaf" looks up Art, then Leaf under it. An empty path gives
// the root itself, and a missing child ends the walk with null.
Node* FindPath(Node& root, std::string_view path) {
  Node* node = &root;
  while (!path.empty() && node != nullptr) {
    const size_t slash = path.find('/');
    node = node->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
  values_.reserve(controller_->parameters.size());
  // values_ runs parallel to the controller's parameters, so an index from FindParameter fits
  // both.
  for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
  // A controller that failed to read may hold dangling indices: such an animator stays
  // without a state and does nothing, rather than reading past the ends.
  const auto& c = *controller_;
  auto validState = [&](int s) { return s >= 0 && static_cast<size_t>(s) < c.states.size(); };
  bool valid = validState(c.entryState);
  for (const auto& s : c.states) {
    valid = valid && s.clip >= 0 && static_cast<size_t>(s.clip) < c.clips.size();
  }
  for (const auto& t : c.transitions) {
    valid = valid && validState(t.to) &&
            (t.from == AnimatorController::kAnyState || validState(t.from));
    for (const auto& cond : t.conditions) {
      valid =
          valid && cond.parameter >= 0 && static_cast<size_t>(cond.parameter) < c.parameters.size();
    }
  }
  // One bad index anywhere, or a controller with no states, rules out the whole controller, since
  // the playback code indexes these tables unchecked.
  state_ = valid ? c.entryState : -1;
}

bool Animator::SetBool(std::string_view name, bool value) {
  const int i = controller_->FindParameter(name);
  if (i < 0) return false;
  // Takes effect at the next Update, when the transitions are tried.
  values_[static_cast<size_t>(i)] = value;
  return true;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = controller_->FindParameter(name);
  return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::SetEventHandler(std::string function, std::function<void()> handler) {
  handlers_[std::move(function)] = std::move(handler);
}

bool Animator::Play(std::string_view state) {
  const int i = controller_->FindState(state);
  if (i < 0) return false;
  // Unlike a transition, this also restarts the state already playing. The pose changes at the
  // next Update, which tries the transitions first.
  Enter(i);
  return true;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string kNoState;
  return state_ < 0 ? kNoState : controller_->states[static_cast<size_t>(state_)].name;
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0.0;
  // Tells the next Update to include events at exactly time 0, which its window would otherwise
  // leave out.
  justEntered_ = true;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  for (const auto& c : t.conditions) {
    if (values_[static_cast<size_t>(c.parameter)] != c.value) return false;
  }
  if (t.exitTime) {
    const AnimationClip& clip =
        controller_
            ->clips[static_cast<size_t>(controller_->states[static_cast<size_t>(state_)].clip)];
    // time_ is not wrapped for loops, so an exit time can span several plays: 0.75 s into a 0.5 s
    // clip is 1.5. A clip of zero length counts as played once.
    const double normalised = clip.duration > 0.0f ? time_ / clip.duration : 1.0;
    if (normalised < *t.exitTime) return false;
  }
  return true;
}

void Animator::TryTransition() {
  // Any-state transitions win over the current state's own, and never re-enter the
  // state already playing (that would restart it every frame).
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller_->transitions) {
      const bool any = t.from == AnimatorController::kAnyState;
      // The first pass keeps only any-state transitions to another state, the second only those
      // leaving the current one. Within a pass the controller's order decides, and the first match
      // ends the search.
      if (pass == 0 ? (!any || t.to == state_) : t.from != state_) continue;
      if (!ConditionsHold(t)) continue;
      Enter(t.to);
      return;
    }
  }
}

void Animator::CollectEvents(double from, double to, bool includeFrom,
                             std::vector<std::string>& out) const {
  const AnimationClip& clip =
      controller_
          ->clips[static_cast<size_t>(controller_->states[static_cast<size_t>(state_)].clip)];
  if (clip.events.empty()) return;
  struct Hit {
    double at;
    size_t index;
  };
  std::vector<Hit> hits;
  // The window is open at from and closed at to, so an event on a frame boundary fires in the
  // earlier frame and not again in the next.
  auto crossed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
  if (clip.loop && clip.duration > 0.0f) {
    const double d = clip.duration;
    // Each loop cycle the window touches is tried. For a 1 s clip with events at 0.25 and 0.75,
    // going from 0.5 to 1.5 tests 0.25, 0.75, 1.25 and 1.75, and fires those at 0.75 and 1.25.
    const auto first = static_cast<int64_t>(std::floor(from / d));
    const auto last = std::min(static_cast<int64_t>(std::floor(to / d)), first + kMaxWrapsPerFrame);
    for (int64_t cycle = first; cycle <= last; ++cycle) {
      for (size_t i = 0; i < clip.events.size(); ++i) {
        const double at = static_cast<double>(cycle) * d + clip.events[i].time;
        if (crossed(at)) hits.push_back({at, i});
      }
    }
  } else {
    const double end = clip.duration;
    // time_ keeps growing after a held clip ends, so the window is cut at the end and later frames
    // find nothing.
    to = std::min(to, end);
    if (from > end) return;
    for (size_t i = 0; i < clip.events.size(); ++i) {
      if (crossed(clip.events[i].time)) hits.push_back({clip.events[i].time, i});
    }
  }
  // Stable, so events at the same moment keep their order in the clip.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.at < b.at; });
  for (const Hit& h : hits) out.push_back(clip.events[h.index].function);
}

Animator::Target* Animator::ResolveTarget(const std::string& path) {
  Scene& scene = GetNode().GetScene();
  for (Target& t : targets_) {
    // A path is resolved once. If its node is later destroyed the path stays dead, even when a new
    // child takes the name. A path not found yet is not cached and is searched again at the next
    // pose.
    if (t.path == path) return scene.Exists(t.node) ? &t : nullptr;
  }
  Node* node = FindPath(GetNode(), path);
  if (node == nullptr) return nullptr;
  Target t;
  t.path = path;
  t.node = node->Handle();
  targets_.push_back(std::move(t));
  // Points into targets_, so it is good only until the next new target is added.
  return &targets_.back();
}

void Animator::ApplyPose() {
  Scene& scene = GetNode().GetScene();
  // Back to rest first, so whatever the current clip does not animate is at rest.
  for (const Target& t : targets_) {
    Node* node = scene.Get(t.node);
    if (node == nullptr) continue;
    if (t.hasPosition) node->SetLocalPosition(t.position);
    if (t.hasRotation) node->SetLocalRotation(t.rotation);
    if (t.hasScale) node->SetLocalScale(t.scale);
    if (auto* sprite = node->GetComponent<SpriteRenderer>()) {
      if (t.hasColor) sprite->color = t.color;
      if (t.hasTexture) sprite->texture = t.texture;
    }
  }
  if (state_ < 0) return;
  const AnimationClip& clip =
      controller_
          ->clips[static_cast<size_t>(controller_->states[static_cast<size_t>(state_)].clip)];
  // A loop wraps, so 2.5 s into a 1 s clip samples 0.5, while a held clip stays at its duration.
  const float t = clip.loop && clip.duration > 0.0f
                      ? static_cast<float>(std::fmod(time_, static_cast<double>(clip.duration)))
                      : static_cast<float>(std::min(time_, static_cast<double>(clip.duration)));
  for (const AnimationTrack& track : clip.tracks) {
    Target* target = ResolveTarget(track.path);
    if (target == nullptr) continue;
    Node& node = *scene.Get(target->node);
    auto* sprite = node.GetComponent<SpriteRenderer>();
    const auto v = track.Sample(t);
    switch (track.property) {
      case AnimProperty::Position:
        // Rest is captured once, before the first write. Offsets are added to that value and not
        // to the last pose, so they do not pile up from frame to frame.
        if (!target->hasPosition) {
          target->hasPosition = true;
          target->position = node.LocalPosition();
        }
        node.SetLocalPosition(
            {target->position.x + v[0], target->position.y + v[1], target->position.z});
        break;
      case AnimProperty::Rotation:
        if (!target->hasRotation) {
          target->hasRotation = true;
          target->rotation = node.LocalRotation();
        }
        node.SetLocalRotation(target->rotation + v[0]);
        break;
      case AnimProperty::Scale:
        if (!target->hasScale) {
          target->hasScale = true;
          target->scale = node.LocalScale();
        }
        node.SetLocalScale({target->scale.x * v[0], target->scale.y * v[1]});
        break;
      case AnimProperty::Color:
      case AnimProperty::Alpha:
        if (sprite == nullptr) break;
        // Color and Alpha tracks share one resting colour. When a clip has both for a sprite, the
        // later track decides the alpha.
        if (!target->hasColor) {
          target->hasColor = true;
          target->color = sprite->color;
        }
        if (track.property == AnimProperty::Color) {
          sprite->color = {v[0], v[1], v[2], v[3]};
        } else {
          sprite->color.a = v[0];
        }
        break;
      case AnimProperty::Texture:
        if (sprite == nullptr) break;
        if (!target->hasTexture) {
          target->hasTexture = true;
          target->texture = sprite->texture;
        }
        sprite->texture = track.SampleTexture(t);
        break;
    }
  }
}

void Animator::Update(float deltaSeconds) {
  if (state_ < 0) return;
  // Done before time advances, so a newly entered state plays this frame's full delta.
  TryTransition();

  const double from = time_;
  const bool includeFrom = justEntered_;
  // At speed 0 the window is a single point, yet a state just entered still fires its events at
  // time 0.
  time_ += static_cast<double>(deltaSeconds) * std::max(speed, 0.0f);
  justEntered_ = false;

  // Names are copied out, so a handler that calls Play does not disturb this list: the old state's
  // remaining events still fire.
  std::vector<std::string> fired;
  CollectEvents(from, time_, includeFrom, fired);
  ApplyPose();

  // A handler may destroy this very node (and this component with it): look the node up
  // again after each call and stop touching members once it is gone.
  Scene& scene = GetNode().GetScene();
  const NodeHandle self = GetNode().Handle();
  for (const std::string& function : fired) {
    auto it = handlers_.find(function);
    if (it == handlers_.end()) continue;
    // A copy, since the handler may replace its own entry or destroy the animator while it is
    // running.
    const std::function<void()> handler = it->second;
    handler();
    if (!scene.Exists(self)) return;
  }
}

}  // namespace quenby::engine
