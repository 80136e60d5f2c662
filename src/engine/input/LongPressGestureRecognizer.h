// A press of up to maximumNumberOfTouches fingers held for minimumPressDuration seconds of
// game time. Frame by frame, for one finger:
//   the frame the finger goes down (and has been held long enough): Began;
//   the next frame it is still down: Executing (reported once; State() then stays
//   Executing for as long as the press goes on, and FocusPoint() follows the finger);
//   the frame it lifts: Ended (Failed if it lifts before Began);
//   the frame after Ended or Failed: back to Possible (also a state change).
// Down and up within one frame give Began then Ended in that frame. Moving the finger
// never fails the press: the nose is dragged.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/GestureRecognizer.h"

namespace quenby::engine {

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  LongPressGestureRecognizer() = default;

  // Seconds the fingers must be held before the press begins (0: in the frame they go
  // down). Counted in whole frames after the frame the press started.
  float minimumPressDuration = 0.5f;

 protected:
  void OnPointer(const InputEvent& event) override;
  void OnFrame(float deltaSeconds) override;

 private:
  struct Touch {
    int64_t pointerId;
    Vec2 position;
  };
  void UpdateFocus();
  void TryBegin();

  std::vector<Touch> touches_;
  float heldSeconds_ = 0.0f;
  bool pressedThisFrame_ = false;
  bool beganThisFrame_ = false;
};

}  // namespace quenby::engine
