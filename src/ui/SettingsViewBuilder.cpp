#include "ui/SettingsViewBuilder.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "ui/RequiredWidget.h"

namespace quenby {

SettingsView& CreateSettingsView(engine::Engine& engine, const SettingsView::Settings& settings,
                                 const UiLayout& layout) {
  engine::Node& root = BuildViewCanvas(engine, "SettingsView", layout.settingsView, layout);
  SettingsView& view = root.AddComponent<SettingsView>(engine);
  view._settings = settings;
  view.settingsButton = &RequiredWidget<engine::Button>(engine, root, "settingsButton");
  view.twitterButton = &RequiredWidget<engine::Button>(engine, root, "twitterButton");
  view.vantleButton = &RequiredWorldNode(engine, "vantleButton");
  view.skerrowButton = &RequiredWorldNode(engine, "skerrowButton");
  return view;
}

}  // namespace quenby
