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
    // Half size of the box around the world origin the nose's target stays in, so the
    // margin never carries the nose out of sight past the screen's edge (where no plant
    // can reach it); e.g. (3.15, 5.95) keeps a 0.9-wide nose on the 7.2 x 12.8 field.
    // (0, 0): no bound.
    engine::Vec2 fieldHalfSize{};
    // The margin rides the nose a finger's width above the fingertip, which would keep it
    // off the bottom of the field: over the lowest marginFadeHeight units the finger can
    // reach (down to reachBottomFingerY) the nose's target height slides from the full
    // margin down to the field's lower bound, so a finger at the screen's bottom edge
    // still takes the nose all the way down. marginFadeHeight 0: the margin everywhere.
    float marginFadeHeight = 0.0f;    // world units, e.g. 2.0
    float reachBottomFingerY = 0.0f;  // finger height putting the nose at the bottom, e.g. -6.3
  };

  // Where the nose heads for a finger at `finger` (world units): the finger plus the
  // margin, faded near the bottom, kept inside the field.
  static engine::Vec2 TargetFor(const Settings& settings, engine::Vec2 finger);

  PlayerMove(PlayerFacade& playerFacade, const Settings& settings);

  // Start-up hook, and on every entry of the move state: the nose leaves its parent (the
  // face) and keeps its world position.
  void Initialize();
  // Per-frame hook: nothing; the move state drives the steps.
  void Tick() {}
  // One step toward movePosition (world units) plus the margin, kept inside the field,
  // on all three axes, with lerpSpeed clamped to 0..1.
  void Move(engine::Vec2 movePosition);

 private:
  PlayerFacade& _playerFacade;
  const Settings& _settings;
};

// Reads {"lerpSpeed": 0.25, "playerMargin": [0, 1.45], "fieldHalfSize": [3.15, 5.95],
// "marginFadeHeight": 2.0, "reachBottomFingerY": -6.3} (the last three optional; the fade
// needs the field's bound); unknown fields are problems.
bool ReadSettings(engine::DataReader& reader, PlayerMove::Settings& out);

}  // namespace quenby
