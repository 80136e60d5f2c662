// A finger (or the mouse) at a canvas point, as the platform hands it to the engine: how
// tests build pointer input.
#pragma once

#include <cstdint>

#include "engine/input/InputEvent.h"

namespace quenby::testing {

// e.g. Pointer(InputEventKind::PointerDown, {360, 900}); pointerId 0 is the mouse.
inline engine::InputEvent Pointer(engine::InputEventKind kind, engine::Vec2 at,
                                  int64_t pointerId = 0) {
  engine::InputEvent e;
  e.kind = kind;
  e.position = at;
  e.pointerId = pointerId;
  return e;
}

}  // namespace quenby::testing
