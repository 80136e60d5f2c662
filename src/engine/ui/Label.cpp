/*
 * Turns a label and its laid-out rectangle into one text run, or adds nothing when there is no
 * text or no positive font size.
 */
#include "engine/ui/Label.h"

namespace quenby::engine {

void Label::DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const {
  (void)ui;
  if (text.empty() || fontSize <= 0.0f) return;
  TextRun run;
  run.sizePx = fontSize * layout.scale.y;
  run.align = alignment;
  run.color = color;
  run.outline = outlineColor;
  run.maxWidth = wrapWidth > 0.0f ? wrapWidth * layout.scale.x : 0.0f;
  // A rectangle starting at 100 and 200 wide anchors left text at 100 and right text at 300.
  float x = layout.Centre().x;
  if (alignment == TextAlign::Left) x = layout.topLeft.x;
  if (alignment == TextAlign::Right) x = layout.topLeft.x + layout.size.x;
  run.position = {x, layout.Centre().y};
  out.AddText(run, text);
}

}  // namespace quenby::engine
