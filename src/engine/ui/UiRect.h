// Places a widget inside its parent's rectangle (the canvas for a widget right under the
// Canvas node), the way designers lay out phone screens: anchors pin it to a point or an
// edge of the parent, so a taller or wider canvas keeps it on its edge.
//
// Coordinates are canvas pixels with y UP, fractions measured from the parent's
// BOTTOM-LEFT corner:
// - anchorMin/anchorMax (0..1): equal, they are one anchor point; apart, the widget
//   stretches with the parent between them (a full-screen backdrop uses (0,0)..(1,1)).
// - size: the widget's size in px when the anchors meet; added to the stretched span
//   when they are apart (so (0,0) fills the span exactly).
// - pivot (0..1 from the widget's bottom-left): the widget's own point that is placed.
// - The node's local position (x, y) is the offset of the pivot from the anchor point,
//   in canvas px, y up. Tweening a label's local y by +100 moves it 100 px up.
// - The node's local scale scales the widget (and its children) about its pivot.
//   Rotation is not used by the UI.
// A node under a canvas without a UiRect is a plain group: it covers its parent's
// rectangle, shifted by its local position.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

class UiRect : public Component {
 public:
  UiRect() = default;
  // A widget of `sizePx` pinned at `anchor`, its pivot at the centre.
  UiRect(Vec2 anchor, Vec2 sizePx) : anchorMin(anchor), anchorMax(anchor), size(sizePx) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 size{100.0f, 100.0f};  // px
  Vec2 pivot{0.5f, 0.5f};
};

}  // namespace quenby::engine
