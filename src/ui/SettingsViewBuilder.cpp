#include "ui/SettingsViewBuilder.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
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
  view.soundSwitch = &RequiredWidget<engine::Toggle>(engine, root, "soundSwitch");
  view.musicSwitch = &RequiredWidget<engine::Toggle>(engine, root, "musicSwitch");
  view.vibrationSwitch = &RequiredWidget<engine::Toggle>(engine, root, "vibrationSwitch");
  view.calmScreenSwitch = &RequiredWidget<engine::Toggle>(engine, root, "calmScreenSwitch");
  return view;
}

}  // namespace quenby
