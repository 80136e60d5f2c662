// A rectangle of a texture (or of solid colour) filling its node's UiRect. Switching
// `enabled` off hides only the drawing; the node and its children stay alive. A control
// on the same node uses the image as its hit area, so an image that is not drawn takes
// no taps.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/EdgeInsets.h"
#include "engine/ui/IUiDrawable.h"

namespace quenby::engine {

class Image : public Component, public IUiDrawable {
 public:
  Image() = default;
  Image(std::string texturePath, Color tint) : texture(std::move(texturePath)), color(tint) {}

  std::string texture;           // data-relative path, e.g. "art/button_pill.png"; empty = solid
  Color color = Color::White();  // tint of the texture, or the solid colour
  bool raycastTarget = true;     // false: a control on this node cannot be hit
  // Nine-slice: the texture's edges this wide (texture px, drawn 1:1 in canvas px) keep
  // their size and only the middle stretches, so a card's rounded corners stay round at
  // any height. Needs textureSize; all zero stretches the whole texture.
  EdgeInsets slice;
  Vec2 textureSize;  // the texture's own px, e.g. 470 x 500

  void DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const override;
};

}  // namespace quenby::engine
