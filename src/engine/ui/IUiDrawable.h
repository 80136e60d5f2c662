// Something under a canvas that draws itself (labels, images, text fields, screen-space
// particles). The UI system calls it in tree order with the node's laid-out rectangle.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/UiLayout.h"

namespace quenby::engine {

class UiSystem;

class IUiDrawable {
 public:
  virtual ~IUiDrawable() = default;
  // Appends this widget's quads and text runs for its laid-out place.
  virtual void DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const = 0;
};

}  // namespace quenby::engine
