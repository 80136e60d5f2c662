// What a clip's player is told each time the timeline runs it: where in the clip it is.
#pragma once

namespace quenby::engine {

struct FrameInfo {
  double localTime = 0.0;  // s since the clip's start, 0..duration
  double duration = 0.0;   // s, the clip's length
  double deltaTime = 0.0;  // s of timeline time since the previous call (0 on the first)
};

}  // namespace quenby::engine
