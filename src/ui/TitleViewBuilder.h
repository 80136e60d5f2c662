// Builds the title view (logo, name field, play buttons, tagline) from the authored layout.
// Its Initialize is added to the engine's start-up hooks; the typewriter timelines of
// the layout play from the first frame.
#pragma once

#include "ui/TitleView.h"
#include "ui/UiLayout.h"

namespace quenby {

namespace engine {
class Engine;
}

TitleView& CreateTitleView(engine::Engine& engine, const UiLayout& layout);

}  // namespace quenby
