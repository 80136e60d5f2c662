// Plays a TimelineAsset on game time, as a behaviour of its node (it advances only while
// the node is active). Play builds one player per clip and starts the graph; the time then
// runs and each clip is played, run every frame and paused as the time enters and leaves
// it. At the end the wrap mode decides: None stops the timeline, Hold keeps it at its
// end until Stop, Loop starts the clips over. A clip's player may call back into the
// director (e.g. Stop from ProcessFrame); the director stops calling the old players then.
// Destroying a playing director drops its players without calling them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/timeline/PlayableGraph.h"
#include "engine/timeline/TimelineAsset.h"

namespace quenby::engine {

// What a timeline director does at the end of its timeline: hold the last frame, stop,
// or start over.
enum class DirectorWrapMode { Hold, None, Loop };

// Whether a timeline director is playing, paused or stopped.
enum class PlayState { Stopped, Playing, Paused };

class PlayableDirector : public Behaviour {
 public:
  PlayableDirector() = default;
  explicit PlayableDirector(std::shared_ptr<const TimelineAsset> timeline)
      : playableAsset(std::move(timeline)) {}
  ~PlayableDirector() override;

  std::shared_ptr<const TimelineAsset> playableAsset;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  bool playOnAwake = false;  // Play when the node first runs

  // Binds an exposed reference name to a node of this scene (takes precedence over a
  // scene-wide name lookup).
  void SetReferenceValue(const std::string& name, const Node& node);

  // Starts the timeline from Time() (or resumes it when paused); playing already: no-op.
  void Play();
  // Holds the time; active clips are paused.
  void Pause();
  // Continues a paused timeline.
  void Resume();
  // Ends the timeline: active clips are paused, every player gets OnGraphStop, the time
  // returns to 0. Stopped already: no-op.
  void Stop();

  PlayState State() const { return state_; }
  // Seconds since the timeline's start.
  double Time() const { return time_; }
  // Length in seconds of the timeline playing (or, when stopped, of playableAsset).
  double Duration() const {
    const auto& asset = state_ != PlayState::Stopped ? playing_ : playableAsset;
    return asset ? asset->Duration() : 0.0;
  }

  void Start() override;
  void Update(float deltaSeconds) override;

 private:
  struct ClipPlayer {
    const TimelineAsset::Clip* clip;
    std::unique_ptr<PlayableBehaviour> behaviour;
    bool active = false;
    double lastLocalTime = 0.0;
  };

  Node* ResolveReference(const std::string& name) const;
  // Runs every clip at the timeline time `to` (seconds), reached from `from`: clips passed
  // over entirely still play one frame at their end.
  void Evaluate(double from, double to);
  void PauseActiveClips();

  std::map<std::string, NodeHandle> references_;
  std::shared_ptr<const TimelineAsset> playing_;  // the asset the players were built from
  std::vector<ClipPlayer> players_;
  PlayState state_ = PlayState::Stopped;
  double time_ = 0.0;
  uint64_t graphGeneration_ = 0;  // changes whenever players are built or dropped
};

}  // namespace quenby::engine
