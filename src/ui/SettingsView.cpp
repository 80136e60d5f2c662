/*
 * Switches the title's settings widgets between a folded and an unfolded state, which isFirstView
 * records, and fills the stats panel. The constructor gathers the card's rows once, and RowSwitch
 * and RowButton search that list by name. The card node itself is only read here, never shown or
 * hidden.
 */
#include "ui/SettingsView.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "services/OpenWebLink.h"

namespace quenby {

SettingsView::SettingsView(engine::Engine& engine, engine::Node& root)
    : ViewWidgets(engine, root), engine_(engine) {
  // Done before the early return, so the stats start closed even in a layout without the card.
  statsPanel->SetActive(false);
  if (settingsPanel == nullptr) return;
  // The card's switches and buttons are its rows; its title and pictures are not.
  engine::Scene& scene = settingsPanel->GetScene();
  // Only direct children count: a toggle nested deeper does not make its parent a row. The kept
  // pointers require the row nodes to outlive their use here.
  for (engine::NodeHandle handle : settingsPanel->Children()) {
    engine::Node* child = scene.Get(handle);
    if (child == nullptr) continue;
    if (child->GetComponent<engine::Toggle>() == nullptr &&
        child->GetComponent<engine::Button>() == nullptr) {
      continue;
    }
    rows_.push_back(child);
    Bind(child->Name(), *child);
  }
}

// The first match wins when two rows share a name.
engine::Node* SettingsView::Row(std::string_view name) const {
  for (engine::Node* row : rows_) {
    if (row->Name() == name) return row;
  }
  return nullptr;
}

engine::Toggle* SettingsView::RowSwitch(std::string_view name) const {
  engine::Node* row = Row(name);
  return row != nullptr ? row->GetComponent<engine::Toggle>() : nullptr;
}

engine::Button* SettingsView::RowButton(std::string_view name) const {
  engine::Node* row = Row(name);
  return row != nullptr ? row->GetComponent<engine::Button>() : nullptr;
}

void SettingsView::ShowAllUI(bool isActive) {
  settingsButton->GetNode().SetActive(isActive);
  twitterButton->GetNode().SetActive(isActive);
  SetMoreGames(isActive);
  // Hiding closes the stats, but showing does not reopen them.
  if (!isActive) HideStats();
}

void SettingsView::SetMoreGames(bool isActive) {
  vantleButton->SetActive(isActive);
  skerrowButton->SetActive(isActive);
}

// The flag works in reverse for the Twitter button: true hides it, false shows it. The other
// effects ignore the argument.
void SettingsView::SetFirstViewUI(bool isActive) {
  settingsButton->GetNode().SetActive(true);
  SetTwitterButton(!isActive);
  isFirstView = true;
  HideStats();
}

// Leaves the settings button and the stats panel as they are.
void SettingsView::SetSecondViewUI(bool isActive) {
  SetTwitterButton(isActive);
  isFirstView = false;
}

void SettingsView::SetTwitterButton(bool isActive) { twitterButton->GetNode().SetActive(isActive); }

// The values are written before the panel is activated, so it opens with the new texts.
void SettingsView::ShowStats(const StatsTexts& texts) {
  statsLevelsValue->text = texts.levels;
  statsMedalsValue->text = texts.medals;
  statsRoundsValue->text = texts.rounds;
  statsSneezesValue->text = texts.sneezes;
  statsTimeValue->text = texts.time;
  statsPanel->SetActive(true);
}

void SettingsView::HideStats() { statsPanel->SetActive(false); }

void SettingsView::OpenTwitter() { OpenWebLink(engine_, _settings.twitterURL, "twitterURL"); }

void SettingsView::OpenVantle() {
  OpenWebLink(engine_, _settings.vantleAndroidURL, "vantleAndroidURL");
}

void SettingsView::OpenSkerrow() {
  OpenWebLink(engine_, _settings.skerrowAndroidURL, "skerrowAndroidURL");
}

}  // namespace quenby
