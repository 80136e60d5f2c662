/*
 * Decides whether a control is shown and takes presses, and turns a finger's down, move and up
 * into the OnPress, OnDrag and OnTap hooks. The pressed flag lets moves through and selects the
 * tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Image.h"

namespace quenby::engine {

bool Selectable::IsShown() const {
  const Node& node = GetNode();
  if (!enabled || !node.ActiveInHierarchy()) return false;
  const Image* image = node.GetComponent<Image>();
  return image == nullptr || image->enabled;
}

// BlocksPress can also hold for a greyed-out control, so interactable is tested separately.
bool Selectable::AcceptsPress() const { return interactable && BlocksPress(); }

bool Selectable::BlocksPress() const {
  if (!IsShown() || (!interactable && !BlocksWhileDisabled())) return false;
  const Image* image = GetNode().GetComponent<Image>();
  return image == nullptr || image->raycastTarget;
}

Color Selectable::CurrentTint() const {
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

void Selectable::PointerDown(const UiLayout& layout, Vec2 p) {
  pressed_ = true;
  OnPress(layout, p);
}

void Selectable::PointerMove(const UiLayout& layout, Vec2 p) {
  if (pressed_) OnDrag(layout, p);
}

void Selectable::PointerUp(const UiLayout& layout, Vec2 p, bool inside) {
  pressed_ = false;
  // The release point is reported as a last drag, before any tap.
  OnDrag(layout, p);
  if (inside) OnTap();
}

}  // namespace quenby::engine
