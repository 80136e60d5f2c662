#include "engine/ui/Image.h"

#include <algorithm>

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
  const bool sliced = slice.left + slice.top + slice.right + slice.bottom > 0.0f &&
                      textureSize.x > 0.0f && textureSize.y > 0.0f && !texture.empty();
  if (!sliced) {
    out.AddRect(layout.topLeft, layout.size, c, texture);
    return;
  }
  // Edges wider than the rectangle shrink together, so the corners meet and never cross.
  const float fitX = std::min(1.0f, layout.size.x / std::max(slice.left + slice.right, 1e-3f));
  const float fitY = std::min(1.0f, layout.size.y / std::max(slice.top + slice.bottom, 1e-3f));
  const float xs[4] = {layout.topLeft.x, layout.topLeft.x + slice.left * fitX,
                       layout.topLeft.x + layout.size.x - slice.right * fitX,
                       layout.topLeft.x + layout.size.x};
  const float ys[4] = {layout.topLeft.y, layout.topLeft.y + slice.top * fitY,
                       layout.topLeft.y + layout.size.y - slice.bottom * fitY,
                       layout.topLeft.y + layout.size.y};
  const float us[4] = {0.0f, slice.left / textureSize.x, 1.0f - slice.right / textureSize.x, 1.0f};
  const float vs[4] = {0.0f, slice.top / textureSize.y, 1.0f - slice.bottom / textureSize.y, 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      out.AddQuad(texture,
                  {Vec2{xs[col], ys[row]}, Vec2{xs[col + 1], ys[row]},
                   Vec2{xs[col + 1], ys[row + 1]}, Vec2{xs[col], ys[row + 1]}},
                  {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, c);
    }
  }
}

}  // namespace quenby::engine
