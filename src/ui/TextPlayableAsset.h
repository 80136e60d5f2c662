// The typewriter text clip as stored in a timeline: which character object it types.
// The text itself is authored on that object's label, not on the clip.
#pragma once

#include <memory>

#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableAsset.h"

namespace quenby {

namespace engine {
class UiSystem;
}

class TextPlayableAsset : public engine::PlayableAsset {
 public:
  // Resolved against the playing scene when the timeline starts.
  engine::ExposedReference<engine::Node> charaObj;
  // Where the label's authored text is put in the player's language; null types the text
  // as authored.
  const engine::UiSystem* ui = nullptr;

  // A new TextPlayableBehaviour typing the resolved character object.
  std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(engine::PlayableGraph& graph,
                                                            engine::Node& owner) override;
};

}  // namespace quenby
