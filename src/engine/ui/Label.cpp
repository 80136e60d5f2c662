/*
 * Turns a label into one text run: Style works out size, colours and anchor from the layout, and
 * DrawUi adds the translated text only when Style returns true.
 */
#include "engine/ui/Label.h"

#include "engine/ui/UiSystem.h"

namespace quenby::engine {

void Label::DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const {
  TextRun run;
  if (Style(layout, run)) out.AddText(run, ui.Translate(text));
}

bool Label::Style(const UiLayout& layout, TextRun& run) const {
  if (text.empty() || fontSize <= 0.0f) return false;
  run.sizePx = fontSize * layout.scale.y;
  run.align = alignment;
  run.color = color;
  run.outline = outlineColor;
  // Zero stands for no wrapping, so a negative width also ends up as 0.
  run.maxWidth = wrapWidth > 0.0f ? wrapWidth * layout.scale.x : 0.0f;
  float x = layout.Centre().x;
  if (alignment == TextAlign::Left) x = layout.topLeft.x;
  if (alignment == TextAlign::Right) x = layout.topLeft.x + layout.size.x;
  run.position = {x, layout.Centre().y};
  run.box = layout.size;
  return true;
}

}  // namespace quenby::engine
