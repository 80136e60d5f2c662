// Builds the debug panel. Its canvas is active only when `visible` (the game runs with
// --debug, or is a debug build); hidden, its widgets still exist for the level manager.
#pragma once

#include "ui/DebugView.h"
#include "ui/UiLayout.h"

namespace quenby {

namespace engine {
class Engine;
}

DebugView& CreateDebugView(engine::Engine& engine, const UiLayout& layout, bool visible);

}  // namespace quenby
