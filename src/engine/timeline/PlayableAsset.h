// A clip's content as stored in a timeline. When the timeline starts, each clip's asset
// builds the player (PlayableBehaviour) that the director then runs.
#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "engine/timeline/PlayableBehaviour.h"
#include "engine/timeline/PlayableGraph.h"

namespace quenby::engine {

class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
  // A new player for one clip; `owner` is the director's node. nullptr: the clip is silent.
  virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph, Node& owner) = 0;
};

}  // namespace quenby::engine
