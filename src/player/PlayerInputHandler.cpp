/*
 * Turns gesture callbacks into state that other code can poll. The callback stores the phase and
 * the recognizer that reported it; the position and touch queries work from that stored recognizer
 * when asked, so they follow its current focus point. Nothing is reported until Initialize has
 * registered the recognizer.
 */
#include "player/PlayerInputHandler.h"

#include "engine/Engine.h"
#include "engine/input/LongPressGestureRecognizer.h"

namespace quenby {

PlayerInputHandler::PlayerInputHandler(engine::Engine& engine) : engine_(engine) {}

// The recognizer unregisters itself from the gesture system when it is destroyed.
PlayerInputHandler::~PlayerInputHandler() = default;

void PlayerInputHandler::Initialize() {
  // A repeated call keeps the recognizer already registered with the gesture system.
  if (_tapGesture) return;
  _tapGesture = std::make_unique<engine::LongPressGestureRecognizer>();
  _tapGesture->maximumNumberOfTouches = 1;
  // Recognised the moment the finger is down: a round starts on the touch itself.
  _tapGesture->minimumPressDuration = 0.0f;
  _tapGesture->AddStateChangedCallback(
      [this](engine::GestureRecognizer& recognizer) { TapGestureCallback(recognizer); });
  engine_.gestures.Add(*_tapGesture);
}

void PlayerInputHandler::TapGestureCallback(engine::GestureRecognizer& recognizer) {
  switch (recognizer.State()) {
    case engine::GestureState::Began:
      touchInput = PlayerTouchInput::TouchStart;
      break;
    case engine::GestureState::Executing:
      touchInput = PlayerTouchInput::TouchUpdate;
      break;
    case engine::GestureState::Ended:
      touchInput = PlayerTouchInput::TouchEnd;
      break;
    case engine::GestureState::Possible:
    case engine::GestureState::EndPending:
    case engine::GestureState::Failed:
      // Returning here also skips the assignment below, so both the phase and the recognizer stay
      // as last reported.
      return;
  }
  _inputGesture = &recognizer;
}

engine::Vec2 PlayerInputHandler::InputWorldPosition() const {
  // Before the first press this gives (0, 0), which looks the same as a finger at the world
  // origin.
  if (_inputGesture == nullptr) return {};
  const engine::Vec2 focus = _inputGesture->FocusPoint();
  const engine::Vec3 world = engine_.MainCamera().ScreenToWorld({focus.x, focus.y, 0.0f});
  return {world.x, world.y};
}

engine::Node* PlayerInputHandler::TouchObject() const {
  if (_inputGesture == nullptr) return nullptr;
  // The zero vector gives the cast no travel, so it tests only the circle around the finger.
  const auto hit = engine_.physics.CircleCast(InputWorldPosition(), kTouchRadius, {0.0f, 0.0f});
  if (!hit) return nullptr;
  return engine_.scene.Get(*hit);
}

}  // namespace quenby
