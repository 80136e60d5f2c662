// Steps the nose toward the finger. Each frame the nose covers a fixed share of the
// remaining distance (not scaled by frame time: frames are a fixed 1/60 s).
#pragma once

#include "engine/core/Math.h"
#include "player/ICharacterAction.h"

namespace quenby {

namespace engine {
class DataReader;
}
class PlayerFacade;

class PlayerMove : public ICharacterAction {
 public:
  struct Settings {
    float lerpSpeed = 0.0f;       // share of the remaining distance per frame, e.g. 0.25
    engine::Vec2 playerMargin{};  // world units from the finger to the nose's target
  };

  PlayerMove(PlayerFacade& playerFacade, const Settings& settings);

  // Start-up hook, and on every entry of the move state: the nose leaves its parent (the
  // face) and keeps its world position.
  void Initialize();
  // Per-frame hook: nothing; the move state drives the steps.
  void Tick() {}
  // One step toward movePosition (world units) plus the margin, on all three axes, with
  // lerpSpeed clamped to 0..1.
  void Move(engine::Vec2 movePosition);

 private:
  PlayerFacade& _playerFacade;
  const Settings& _settings;
};

// Reads {"lerpSpeed": 0.25, "playerMargin": [0, 0.6]}; unknown fields are problems.
bool ReadSettings(engine::DataReader& reader, PlayerMove::Settings& out);

}  // namespace quenby
