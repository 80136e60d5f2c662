// Steps the nose toward the finger. Each frame the nose covers a fixed share of the
// remaining distance (not scaled by frame time: frames are a fixed 1/60 s), and wherever
// the finger is, the nose stays out from under it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "player/FingerClearance.h"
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
    // The box the nose's centre stays in, so the nose never goes out of sight past the
    // screen's edge (where no plant can reach it) nor under the progress bar; e.g.
    // (-3.15, -4.75) to (3.15, 5.65) on the 7.2 x 12.8 field. No area: no bound.
    engine::Vec2 fieldMin{};
    engine::Vec2 fieldMax{};
    // World units the nose's centre keeps from the touch point, and from the strip below
    // it where the finger lies: a fingertip (1.0) plus the nose's half size, e.g. 1.5.
    // 0: the nose may go under the finger.
    float fingerClearance = 0.0f;
    // World units the nose's centre keeps out from under the widgets drawn during play
    // (the pause button, a banner): its drawn half size and a little, e.g. 0.5.
    float widgetClearance = 0.0f;

    NoseField Field() const { return {fieldMin, fieldMax}; }
  };

  // How the finger steers: the nose heads for the finger plus the margin (Follow), or
  // the nose moves by the finger's motion wherever it is on the screen (Drag).
  enum class Control { Follow, Drag };

  // What a moving nose carries from one frame to the next: under Drag, where the nose is
  // headed and where the finger was the frame before. A plain value, so a planner can
  // copy it and look ahead.
  struct Steering {
    Control control = Control::Follow;
    bool pressed = false;  // the finger was down the frame before
    engine::Vec2 target{};
    engine::Vec2 lastFinger{};
  };

  // Where the nose heads for a finger at `finger` (world units) under Follow: the finger
  // plus the margin, kept inside the field.
  static engine::Vec2 TargetFor(const Settings& settings, engine::Vec2 finger);
  // One frame of the nose at `nose` with the finger down at `finger` (world units), the
  // widgets drawn now taking up `widgets` (world boxes): the new place, and `steering`
  // updated. The game's step and the planners' forecasts.
  static engine::Vec2 Step(const Settings& settings, Steering& steering, engine::Vec2 nose,
                           engine::Vec2 finger, const std::vector<NoseField>& widgets = {});

  // Where the widgets drawn now are, as world boxes (filled in by the scene).
  using WidgetBoxes = std::function<void(std::vector<NoseField>& out)>;
  void SetWidgetBoxes(WidgetBoxes source) { widgetBoxes_ = std::move(source); }

  PlayerMove(PlayerFacade& playerFacade, const Settings& settings);

  // Start-up hook, and on every entry of the move state: the nose leaves its parent (the
  // face) and keeps its world position; a drag starts afresh from the next press.
  void Initialize();
  // Per-frame hook: nothing; the move state drives the steps.
  void Tick() {}
  // One step toward movePosition (world units): see Step; on all three axes, the depth
  // approaching 0 by lerpSpeed clamped to 0..1.
  void Move(engine::Vec2 movePosition);
  // The finger is up: the nose stays where it is, and a drag's next press starts afresh.
  void Release() { steering_.pressed = false; }

  // Takes effect from the next press.
  void SetControl(Control control) { nextControl_ = control; }
  const Steering& CurrentSteering() const { return steering_; }

 private:
  PlayerFacade& _playerFacade;
  const Settings& _settings;
  Steering steering_;
  Control nextControl_ = Control::Follow;
  WidgetBoxes widgetBoxes_;
  std::vector<NoseField> widgets_;  // this frame's, kept to reuse its room
};

// Reads {"lerpSpeed": 0.25, "playerMargin": [0, 1.65], "fieldMin": [-3.15, -4.75],
// "fieldMax": [3.15, 5.65], "fingerClearance": 1.6, "widgetClearance": 0.5} (the last four
// optional; the two corners go together); unknown fields are problems.
bool ReadSettings(engine::DataReader& reader, PlayerMove::Settings& out);

}  // namespace quenby
