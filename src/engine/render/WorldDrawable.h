// A component that draws itself into the world (particles, shatter fragments). The engine
// draws sprites and these together, ordered by sorting order, then tree order.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"

namespace quenby::engine {

class IWorldDrawable {
 public:
  virtual ~IWorldDrawable() = default;
  virtual int SortingOrder() const = 0;
  // Appends this frame's quads; world points go to canvas pixels through the camera.
  virtual void Draw(const Camera& camera, DrawList& out) const = 0;
};

}  // namespace quenby::engine
