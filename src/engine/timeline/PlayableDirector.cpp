/*
 * Runs a timeline by building one player per clip and, each frame, comparing the new time with the
 * clips' ranges to decide which players to call. Play, Resume and Update all reach the clips
 * through Evaluate, while Pause and Stop end the active ones through PauseActiveClips. A player's
 * callback may stop or restart the director in the middle of these loops, so each loop remembers
 * graphGeneration_ and returns once it has changed.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::SetReferenceValue(const std::string& name, const Node& node) {
  references_[name] = node.Handle();
}

Node* PlayableDirector::ResolveReference(const std::string& name) const {
  Scene& scene = GetNode().GetScene();
  if (const auto it = references_.find(name); it != references_.end()) {
    return scene.Get(it->second);  // a bound node that was destroyed stays absent
  }
  return scene.Find(name);
}

void PlayableDirector::Play() {
  if (state_ == PlayState::Playing) return;
  if (state_ == PlayState::Paused) {
    Resume();
    return;
  }
  if (!playableAsset) return;
  // Keeps the asset alive while it plays: players point at clips inside it, and playableAsset may
  // be replaced meanwhile.
  playing_ = playableAsset;
  PlayableGraph graph(GetNode().GetScene(),
                      [this](const std::string& name) { return ResolveReference(name); });
  players_.clear();
  for (const TimelineAsset::Track& track : playing_->tracks) {
    for (const TimelineAsset::Clip& clip : track.clips) {
      ClipPlayer player;
      player.clip = &clip;
      if (clip.asset) player.behaviour = clip.asset->CreatePlayable(graph, GetNode());
      players_.push_back(std::move(player));
    }
  }
  state_ = PlayState::Playing;
  const uint64_t generation = ++graphGeneration_;
  for (size_t i = 0; i < players_.size(); ++i) {
    if (players_[i].behaviour) players_[i].behaviour->OnGraphStart();
    if (generation != graphGeneration_) return;
  }
  // A step of no length starts the clips under the current time at once and cannot count any clip
  // as passed over.
  Evaluate(time_, time_);
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  PauseActiveClips();
}

void PlayableDirector::Resume() {
  if (state_ != PlayState::Paused) return;
  state_ = PlayState::Playing;
  Evaluate(time_, time_);
}

void PlayableDirector::Stop() {
  if (state_ == PlayState::Stopped) return;
  // Runs before the state changes, so a pause callback may itself call Stop; that inner call then
  // does the whole job.
  PauseActiveClips();
  if (state_ == PlayState::Stopped) return;  // a pause callback stopped us already
  // Taken out first, so a player that plays the director again builds a fresh graph.
  std::vector<ClipPlayer> players = std::move(players_);
  players_.clear();
  ++graphGeneration_;
  state_ = PlayState::Stopped;
  time_ = 0.0;
  for (ClipPlayer& player : players) {
    if (player.behaviour) player.behaviour->OnGraphStop();
  }
}

void PlayableDirector::PauseActiveClips() {
  const uint64_t generation = graphGeneration_;
  for (size_t i = 0; i < players_.size(); ++i) {
    ClipPlayer& p = players_[i];
    if (!p.active) continue;
    // Cleared before the callback, so a Stop made from inside it does not pause this clip a second
    // time.
    p.active = false;
    if (p.behaviour) {
      p.behaviour->OnBehaviourPause({p.lastLocalTime, p.clip->duration, 0.0});
      // A new generation means players_ was emptied or rebuilt and p may dangle, so nothing of it
      // is touched after this.
      if (generation != graphGeneration_) return;
    }
  }
}

void PlayableDirector::Evaluate(double from, double to) {
  const uint64_t generation = graphGeneration_;
  for (size_t i = 0; i < players_.size(); ++i) {
    ClipPlayer& p = players_[i];
    const TimelineAsset::Clip& clip = *p.clip;
    PlayableBehaviour* b = p.behaviour.get();
    // The end is exclusive: at 2.0 s a clip from 1 to 2 is left and one from 2 to 3 is entered.
    const bool inside = to >= clip.start && to < clip.End();
    // Catches a clip shorter than the step: going from 0.9 to 1.2, a clip from 1.0 to 1.1 is
    // played at 0, processed at 0.1 and paused, all in this call.
    const bool passedOver = !p.active && to > from && from <= clip.start && to >= clip.End();
    if (!inside && !p.active && !passedOver) continue;

    if (!p.active) {
      p.active = true;
      // Entering mid-clip (a resume or a jump) starts at that point, not at 0.
      p.lastLocalTime = inside ? to - clip.start : 0.0;
      if (b != nullptr) {
        b->OnBehaviourPlay({p.lastLocalTime, clip.duration, 0.0});
        if (generation != graphGeneration_) return;
      }
    }
    // Leaving the clip, it gets one last frame at the edge it left by.
    const double local = inside ? to - clip.start : (to >= clip.End() ? clip.duration : 0.0);
    const double delta = local - p.lastLocalTime;
    p.lastLocalTime = local;
    if (b != nullptr) {
      b->ProcessFrame({local, clip.duration, delta});
      if (generation != graphGeneration_) return;
    }
    if (!inside) {
      p.active = false;
      if (b != nullptr) {
        b->OnBehaviourPause({local, clip.duration, 0.0});
        if (generation != graphGeneration_) return;
      }
    }
  }
}

void PlayableDirector::Start() {
  if (playOnAwake) Play();
}

void PlayableDirector::Update(float deltaSeconds) {
  if (state_ != PlayState::Playing) return;
  const double duration = Duration();
  const double from = time_;
  // The engine's frame is 1/60 s handed over as a float; taking it at double precision
  // keeps clip times on whole frames (45 frames are 0.75 s, not 0.75000004 s).
  const float frame = static_cast<float>(kFrameSeconds);
  time_ += deltaSeconds == frame ? kFrameSeconds : std::max(0.0, double{deltaSeconds});
  if (time_ < duration) {
    Evaluate(from, time_);
    return;
  }
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      // The state stays Playing. This step ends the active clips, and later frames go from
      // duration to duration, which touches no clip.
      time_ = duration;
      Evaluate(from, time_);
      return;
    case DirectorWrapMode::None: {
      const uint64_t generation = graphGeneration_;
      time_ = duration;
      Evaluate(from, duration);
      // If a callback already stopped the director, and perhaps played it again, the new run must
      // not be stopped here.
      if (generation == graphGeneration_) Stop();
      return;
    }
    case DirectorWrapMode::Loop: {
      // With no length to subtract, the loop below would never end.
      if (duration <= 0.0) {
        Stop();
        return;
      }
      const uint64_t generation = graphGeneration_;
      double start = from;
      // Each pass finishes one round, so every clip is left before it can start over. With a
      // duration of 2, going from 1.9 to 2.2 evaluates 1.9 to 2, then 0 to 0.2; a long step may
      // take several rounds.
      while (time_ >= duration) {
        Evaluate(start, duration);
        if (generation != graphGeneration_ || state_ != PlayState::Playing) return;
        time_ -= duration;
        start = 0.0;
      }
      Evaluate(start, time_);
      return;
    }
  }
}

}  // namespace quenby::engine
