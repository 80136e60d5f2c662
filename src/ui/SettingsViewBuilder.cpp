/*
 * Builds the canvas before adding the view, whose constructor binds its widgets from it, then
 * copies in the settings that the link methods read later.
 */
#include "ui/SettingsViewBuilder.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace quenby {

SettingsView& CreateSettingsView(engine::Engine& engine, const SettingsView::Settings& settings,
                                 const UiLayout& layout) {
  engine::Node& root = BuildViewCanvas(engine, "SettingsView", layout.settingsView, layout);
  SettingsView& view = root.AddComponent<SettingsView>(engine, root);
  view._settings = settings;
  return view;
}

}  // namespace quenby
