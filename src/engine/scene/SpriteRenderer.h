// Draws a picture (a texture, or a region of an atlas) centred on its node's pivot, in
// world units, tinted by a colour whose alpha fades it.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

class SpriteRenderer : public Component {
 public:
  std::string texture;     // data-relative path, e.g. "art/face.png"
  Rect source{};           // region of the texture in pixels; empty means the whole texture
  Vec2 size{1.0f, 1.0f};   // drawn size in world units (before the node's scale)
  Vec2 pivot{0.5f, 0.5f};  // point of the picture on the node's position, 0..1 from bottom left
  Color color = Color::White();
  bool flipX = false;
  int sortingOrder = 0;  // higher draws later (on top); ties keep tree order
};

}  // namespace quenby::engine
