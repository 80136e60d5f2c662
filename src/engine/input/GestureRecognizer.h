// Base of the recognizers that turn the fingers on the screen into gestures. A recognizer
// is owned by the code that uses it and registered with the scene-wide GestureSystem,
// which feeds it the pointer events the UI did not consume and ticks it once per frame.
// It unregisters itself when destroyed, so the system never holds a dangling pointer.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace quenby::engine {

// The life of one gesture as a recognizer reports it.
enum class GestureState {
  Possible,    // waiting for a press (the state between presses)
  Began,       // the press has just been recognised
  Executing,   // the press goes on
  Ended,       // the press has ended (the finger lifted)
  EndPending,  // the press is ending but not finished yet (unused by a long press)
  Failed,      // the touch did not make a gesture (lifted before the minimum duration)
};

class GestureSystem;

class GestureRecognizer {
 public:
  GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;
  virtual ~GestureRecognizer();

  // Called on every change of State(), in the order the callbacks were added. A callback
  // may unregister the recognizer but must not destroy it.
  void AddStateChangedCallback(std::function<void(GestureRecognizer&)> callback);

  GestureState State() const { return state_; }
  // Canvas pixels (origin top left) of the tracked touch; the centroid when several fingers
  // are tracked. Keeps the last value between presses.
  Vec2 FocusPoint() const { return focusPoint_; }
  // True while registered with a gesture system.
  bool IsRegistered() const { return system_ != nullptr; }

  // Fingers the recognizer tracks (1: only the first finger down counts; fingers that go
  // down while it is tracking are ignored until they lift).
  int maximumNumberOfTouches = 1;

 protected:
  friend class GestureSystem;

  // One pointer event, in arrival order, during GestureSystem::Update.
  virtual void OnPointer(const InputEvent& event) = 0;
  // Once per frame, after the frame's pointer events (deltaSeconds: 1/60 s).
  virtual void OnFrame(float deltaSeconds) = 0;
  // Once per frame before the pointer events: a finished gesture goes back to Possible.
  void ResetIfFinished();

  // Changes the state and tells the callbacks (nothing happens when it does not change).
  void SetState(GestureState state);
  void SetFocusPoint(Vec2 point) { focusPoint_ = point; }

 private:
  GestureSystem* system_ = nullptr;
  GestureState state_ = GestureState::Possible;
  Vec2 focusPoint_{};
  std::vector<std::function<void(GestureRecognizer&)>> callbacks_;
};

}  // namespace quenby::engine
