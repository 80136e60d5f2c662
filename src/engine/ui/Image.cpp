#include "engine/ui/Image.h"

#include "engine/ui/Selectable.h"

namespace quenby::engine {

void Image::DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const {
  (void)ui;
  Color c = color;
  // A control on this node shows its state (pressed, disabled) through its image.
  if (const Selectable* control = GetNode().GetComponent<Selectable>()) {
    const Color tint = control->CurrentTint();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  if (c.a <= 0.0f) return;
  out.AddRect(layout.topLeft, layout.size, c, texture);
}

}  // namespace quenby::engine
