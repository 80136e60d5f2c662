// Input as the engine receives it from a backend or a script, in canvas pixels.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace quenby::engine {

enum class InputEventKind {
  PointerDown,  // a finger (or the mouse button) goes down
  PointerMove,
  PointerUp,
  KeyDown,
  KeyUp,
  AppPause,  // the app went to the background: game time stops
  AppResume,
  TextInput,  // typed text for a focused text field
};

// Key codes the game uses, numbered like the platform's (escape/back is 27).
constexpr int kKeyEscape = 27;
constexpr int kKeyBackspace = 8;
constexpr int kKeyReturn = 13;

struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;
  int64_t pointerId = 0;  // one id per finger; the mouse is 0
  Vec2 position;          // canvas pixels, origin top left
  int key = 0;
  char text[32] = {};  // UTF-8 for TextInput
};

}  // namespace quenby::engine
