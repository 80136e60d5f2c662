#include "engine/ui/Image.h"

#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace quenby::engine {

void Image::DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const {
  (void)ui;
  Color c = color;
  // A control on this node shows its state (pressed, disabled) through its image; an
  // icon inside a button shares the button's look, so a greyed-out arrow does not keep
  // a bright arrow that still says "press me".
  const Selectable* control = GetNode().GetComponent<Selectable>();
  for (const Node* up = GetNode().Parent(); control == nullptr && up != nullptr;
       up = up->Parent()) {
    control = up->GetComponent<Button>();
  }
  if (control != nullptr) {
    const Color tint = control->CurrentTint();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  if (c.a <= 0.0f) return;
  out.AddRect(layout.topLeft, layout.size, c, texture);
}

}  // namespace quenby::engine
