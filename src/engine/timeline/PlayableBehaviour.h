// The player of one clip, built by its PlayableAsset when the timeline starts. The
// director calls it in this order: OnGraphStart once when the timeline starts;
// OnBehaviourPlay when the timeline's time enters the clip (or the director resumes inside
// it); ProcessFrame every frame while the clip is active (also on the frame it leaves the
// clip, with localTime = duration); OnBehaviourPause when the time leaves the clip or the
// director pauses or stops inside it; OnGraphStop once when the timeline stops.
#pragma once

namespace quenby::engine {

// What a clip's player is told each time the timeline runs it: where in the clip it is.
struct FrameInfo {
  double localTime = 0.0;  // s since the clip's start, 0..duration
  double duration = 0.0;   // s, the clip's length
  double deltaTime = 0.0;  // s of timeline time since the previous call (0 on the first)
};

class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart() {}
  virtual void OnGraphStop() {}
  virtual void OnBehaviourPlay(const FrameInfo& info) { (void)info; }
  virtual void OnBehaviourPause(const FrameInfo& info) { (void)info; }
  virtual void ProcessFrame(const FrameInfo& info) { (void)info; }
};

}  // namespace quenby::engine
