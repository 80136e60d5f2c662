// Builds the title's settings panel (UI buttons) and the two sibling-product links
// (world objects with touch areas) from the authored layout.
#pragma once

#include "ui/SettingsView.h"
#include "ui/UiLayout.h"

namespace quenby {

SettingsView& CreateSettingsView(engine::Engine& engine, const SettingsView::Settings& settings,
                                 const UiLayout& layout);

}  // namespace quenby
