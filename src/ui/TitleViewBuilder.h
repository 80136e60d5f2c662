// Builds the title view (logo, name field, play buttons, tagline) from the authored layout.
// The tagline's typewriter timelines start when the engine starts.
#pragma once

#include "ui/TitleView.h"
#include "ui/UiLayout.h"

namespace quenby {

namespace engine {
class Engine;
}

TitleView& CreateTitleView(engine::Engine& engine, const UiLayout& layout);

}  // namespace quenby
