// Marks the root of a screen-space UI tree. Every widget below it is laid out in canvas
// pixels over the whole logical canvas and drawn after the world; canvases draw in
// ascending sorting order (ties keep tree order), so a higher one lies on top and is the
// first to be asked for a touch.
#pragma once

#include "engine/scene/Node.h"

namespace quenby::engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;  // e.g. 0 for the game screen, 10 for a full-screen video on top
};

}  // namespace quenby::engine
