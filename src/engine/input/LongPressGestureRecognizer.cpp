/*
 * Turns held fingers into the states of a long press. OnPointer tracks the touches, the focus
 * point and the release, while OnFrame adds up the held time and moves a begun press on to
 * Executing. Both call TryBegin, so a zero duration begins on the press itself and a longer one on
 * a later frame. The two per-frame flags depend on OnFrame running after the frame's pointer
 * events.
 */
#include "engine/input/LongPressGestureRecognizer.h"

#include <algorithm>

namespace quenby::engine {

namespace {

// Whole frames of 1/60 s summed in float fall a hair short of round durations.
constexpr float kDurationTolerance = 1e-5f;

bool Pressing(GestureState s) { return s == GestureState::Began || s == GestureState::Executing; }

}  // namespace

void LongPressGestureRecognizer::UpdateFocus() {
  if (touches_.empty()) return;
  Vec2 sum{};
  for (const Touch& t : touches_) sum = sum + t.position;
  SetFocusPoint(sum * (1.0f / static_cast<float>(touches_.size())));
}

void LongPressGestureRecognizer::TryBegin() {
  if (State() != GestureState::Possible || touches_.empty()) return;
  // At 1/60 s a frame, a duration of 0.5 is reached on the 30th frame after the press; the
  // tolerance keeps rounding from making it the 31st.
  if (minimumPressDuration > 0.0f && heldSeconds_ + kDurationTolerance < minimumPressDuration) {
    return;
  }
  beganThisFrame_ = true;
  SetState(GestureState::Began);
}

void LongPressGestureRecognizer::OnPointer(const InputEvent& event) {
  auto tracked = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.pointerId == event.pointerId; });
  switch (event.kind) {
    case InputEventKind::PointerDown: {
      if (tracked != touches_.end()) return;
      // A new press in the same frame as the end of the last one.
      if (State() == GestureState::Ended || State() == GestureState::Failed) {
        SetState(GestureState::Possible);
      }
      // Fingers never join a press that has begun, and beyond the limit they are ignored.
      if (Pressing(State())) return;
      // A limit of zero or less still allows one finger.
      if (static_cast<int>(touches_.size()) >= std::max(1, maximumNumberOfTouches)) return;
      // Only the first finger starts the clock; one that joins during the wait does not restart
      // it.
      if (touches_.empty()) {
        heldSeconds_ = 0.0f;
        pressedThisFrame_ = true;
      }
      touches_.push_back({event.pointerId, event.position});
      UpdateFocus();
      TryBegin();
      return;
    }
    case InputEventKind::PointerMove:
      if (tracked == touches_.end()) return;
      tracked->position = event.position;
      UpdateFocus();
      return;
    case InputEventKind::PointerUp:
      if (tracked == touches_.end()) return;
      // The lift position is taken before the touch goes, so after the last finger the focus point
      // stays where it lifted.
      tracked->position = event.position;
      UpdateFocus();
      touches_.erase(tracked);
      if (!touches_.empty()) {
        UpdateFocus();
        return;
      }
      SetState(Pressing(State()) ? GestureState::Ended : GestureState::Failed);
      return;
    default:
      return;
  }
}

void LongPressGestureRecognizer::OnFrame(float deltaSeconds) {
  if (!touches_.empty()) {
    if (State() == GestureState::Possible) {
      // The frame of the press itself adds no held time.
      if (!pressedThisFrame_) heldSeconds_ += deltaSeconds;
      TryBegin();
    } else if (State() == GestureState::Began && !beganThisFrame_) {
      SetState(GestureState::Executing);
    }
  }
  // Cleared even with no touches left, since a finger may go down and up within one frame.
  pressedThisFrame_ = false;
  beganThisFrame_ = false;
}

}  // namespace quenby::engine
