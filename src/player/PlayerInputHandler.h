// The one finger on the screen, as the nose's states read it every frame: the phase of
// the press, the finger's world position and the object under it. One per scene; its
// long-press recognizer stays registered with the gesture system for the whole scene.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "player/IInputHandler.h"

namespace quenby {

namespace engine {
class Engine;
class Node;
class GestureRecognizer;
class LongPressGestureRecognizer;
}  // namespace engine

class PlayerInputHandler : public IInputHandler {
 public:
  enum class PlayerTouchInput { None = 0, TouchStart = 1, TouchUpdate = 2, TouchEnd = 3 };

  // Radius of the circle cast that finds the object under the finger, world units: a
  // touch this close to a collider counts as a touch on it.
  static constexpr float kTouchRadius = 1.0f;

  explicit PlayerInputHandler(engine::Engine& engine);
  ~PlayerInputHandler() override;
  PlayerInputHandler(const PlayerInputHandler&) = delete;
  PlayerInputHandler& operator=(const PlayerInputHandler&) = delete;

  // Start-up hook: creates the one-finger recognizer (recognised the frame the finger
  // goes down) and registers it with engine.gestures.
  void Initialize();

  // The recognizer's state-change callback: began -> TouchStart, executing ->
  // TouchUpdate, ended -> TouchEnd; every other state leaves the phase as it was.
  void TapGestureCallback(engine::GestureRecognizer& recognizer);

  // The finger in world units (screen point through the main camera), e.g. (0.0, -3.1).
  // Only meaningful once a press has been reported.
  engine::Vec2 InputWorldPosition() const;

  // The node whose collider overlaps a 1-unit circle at the finger, or nullptr.
  engine::Node* TouchObject() const;

  // The latest phase; None until the first press, then TouchEnd between presses.
  PlayerTouchInput touchInput = PlayerTouchInput::None;

 private:
  engine::Engine& engine_;
  std::unique_ptr<engine::LongPressGestureRecognizer> _tapGesture;
  engine::GestureRecognizer* _inputGesture = nullptr;
};

}  // namespace quenby
