// Base of every control a finger can press (button, toggle, slider, text field). The UI
// system gives a press to the top-most control that is shown under the finger; that
// control then receives the same finger's moves and release, wherever they go, and the
// press never reaches the gesture recognizer. A greyed-out (non-interactable) control
// still swallows the press without reacting, so that tapping a disabled arrow on the
// title does not start a round by surprise.
//
// A control is shown when its node is active in the hierarchy, the control is enabled,
// and the Image on its node (its hit area and look), if any, is enabled. It takes a press
// when it is shown, interactable, and that Image is a raycast target. Switching off only
// the Image's drawing therefore also stops its taps.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiLayout.h"

namespace quenby::engine {

class Selectable : public Component {
 public:
  // False greys the control out (disabledTint); presses on it do nothing.
  bool interactable = true;
  // Multiplied into the colour of the Image on the same node, by state.
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  // Drawn size factor while pressed (about its pivot, children included); 1 = no change.
  float pressedScale = 1.0f;

  // Whether a press may start on it now (shown, interactable, hit area a raycast target).
  bool AcceptsPress() const;
  // Whether a press on it is kept from everything below: shown, hit area a raycast
  // target, and interactable or a control that stays one while greyed out.
  bool BlocksPress() const;
  // Shown as described above, whatever `interactable` says.
  bool IsShown() const;
  // True between a press that began on it and that finger's release.
  bool IsPressed() const { return pressed_; }
  // The tint its Image is drawn with this frame.
  Color CurrentTint() const;
  // The size factor it is laid out with this frame (pressedScale while pressed).
  float CurrentScale() const { return pressed_ && interactable ? pressedScale : 1.0f; }

  // Pointer events routed by the UI system. `layout` is the control's place this frame,
  // `p` the finger in canvas px (y down).
  void PointerDown(const UiLayout& layout, Vec2 p);
  void PointerMove(const UiLayout& layout, Vec2 p);
  // Ends a press that began on the control; `inside` is true when the finger is released
  // over the control while it still takes presses.
  void PointerUp(const UiLayout& layout, Vec2 p, bool inside);
  // The press was taken away (node destroyed or hidden mid-press): no click follows.
  void CancelPress() { pressed_ = false; }

 protected:
  // A greyed-out button or toggle is still a control under the finger; a display-only
  // slider (a progress bar) is not, and lets presses through.
  virtual bool BlocksWhileDisabled() const { return true; }
  virtual void OnPress(const UiLayout& layout, Vec2 p) {
    (void)layout;
    (void)p;
  }
  virtual void OnDrag(const UiLayout& layout, Vec2 p) {
    (void)layout;
    (void)p;
  }
  // A completed tap: press and release over the control.
  virtual void OnTap() {}

 private:
  bool pressed_ = false;
};

}  // namespace quenby::engine
