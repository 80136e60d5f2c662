/*
 * Turns a finger's x position into a fraction of the bar's width, and that fraction into the
 * fill's right anchor. Press and drag share one path through SetValue, which moves the fill before
 * subscribers hear of a change.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/UiRect.h"

namespace quenby::engine {

Slider::Slider(Node* fillNode) { SetFillNode(fillNode); }

void Slider::SetFillNode(Node* fillNode) {
  fill_ = fillNode != nullptr ? fillNode->Handle() : NodeHandle{};
  if (fillNode != nullptr) scene_ = &fillNode->GetScene();
  UpdateFill();
}

void Slider::SetValue(float value) {
  const float clamped = std::isnan(value) ? 0.0f : Clamp01(value);
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateFill();
  if (changed) changed_.OnNext(value_);
}

void Slider::OnPress(const UiLayout& layout, Vec2 p) { OnDrag(layout, p); }

void Slider::OnDrag(const UiLayout& layout, Vec2 p) {
  // A zero width would make the division below meaningless. With the left edge at 100 and a width
  // of 200, a finger at 150 gives 0.25.
  if (!interactable || layout.size.x == 0.0f) return;
  SetValue((p.x - layout.topLeft.x) / layout.size.x);
}

void Slider::UpdateFill() {
  if (scene_ == nullptr) return;
  Node* fill = scene_->Get(fill_);
  if (fill == nullptr) return;
  if (UiRect* rect = fill->GetComponent<UiRect>()) {
    // The fill stretches from the bar's left edge to the value.
    rect->anchorMin.x = 0.0f;
    rect->anchorMax.x = value_;
  }
}

}  // namespace quenby::engine
