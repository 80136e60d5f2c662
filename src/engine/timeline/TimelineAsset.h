// A timeline: tracks of clips, each clip a start, a duration (seconds) and the asset
// that plays it. A director plays it; the same asset may be shared by several directors.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/PlayableAsset.h"

namespace quenby::engine {

struct TimelineAsset {
  struct Clip {
    std::string name;                      // for logs and tools
    double start = 0.0;                    // s from the timeline's start
    double duration = 0.0;                 // s
    std::shared_ptr<PlayableAsset> asset;  // null: an empty clip

    double End() const { return start + duration; }
  };
  struct Track {
    std::string name;
    std::vector<Clip> clips;
  };

  std::vector<Track> tracks;

  // End of the last clip, in seconds (0 for an empty timeline).
  double Duration() const {
    double end = 0.0;
    for (const Track& track : tracks) {
      for (const Clip& clip : track.clips) end = std::max(end, clip.End());
    }
    return end;
  }
};

}  // namespace quenby::engine
