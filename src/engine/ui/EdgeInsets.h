// How far from each edge of the screen the UI keeps its controls and text: the parts a
// notch, rounded corners or a phone's home bar cover. Canvas px; all zero on a plain
// window.
#pragma once

namespace quenby::engine {

struct EdgeInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

}  // namespace quenby::engine
