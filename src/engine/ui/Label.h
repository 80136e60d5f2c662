// A line (or wrapped block) of UTF-8 text drawn in its node's UiRect: vertically centred,
// horizontally by its alignment (left edge, centre or right edge of the rectangle).
// Switching `enabled` off hides only the drawing; the node stays alive.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/ui/IUiDrawable.h"

namespace quenby::engine {

class Label : public Component, public IUiDrawable {
 public:
  Label() = default;
  explicit Label(std::string initialText) : text(std::move(initialText)) {}

  std::string text;        // UTF-8
  float fontSize = 48.0f;  // px at scale 1
  Color color = Color::White();
  Color outlineColor{0, 0, 0, 0};  // drawn behind the text when alpha > 0
  TextAlign alignment = TextAlign::Center;
  float wrapWidth = 0.0f;  // px; wraps at this width when > 0

  void DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const override;
  // The run DrawUi draws in `layout`, all but its text (which is ui.Translate(text));
  // false when nothing is drawn.
  bool Style(const UiLayout& layout, TextRun& run) const;
};

}  // namespace quenby::engine
