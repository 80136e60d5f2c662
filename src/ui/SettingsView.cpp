/*
 * Folds and unfolds the settings panel by switching the Twitter button, remembers the current
 * state in isFirstView, and hands the configured addresses to OpenWebLink.
 */
#include "ui/SettingsView.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "services/OpenWebLink.h"

namespace quenby {

SettingsView::SettingsView(engine::Engine& engine, engine::Node& root)
    : ViewWidgets(engine, root), engine_(engine) {}

void SettingsView::ShowAllUI(bool isActive) {
  settingsButton->GetNode().SetActive(isActive);
  twitterButton->GetNode().SetActive(isActive);
  SetMoreGames(isActive);
}

void SettingsView::SetMoreGames(bool isActive) {
  vantleButton->SetActive(isActive);
  skerrowButton->SetActive(isActive);
}

// isActive reaches only the Twitter button, and inverted: true hides it here but shows it in
// SetSecondViewUI. isFirstView records which of the two ran last, whatever the argument.
void SettingsView::SetFirstViewUI(bool isActive) {
  settingsButton->GetNode().SetActive(true);
  SetTwitterButton(!isActive);
  isFirstView = true;
}

void SettingsView::SetSecondViewUI(bool isActive) {
  SetTwitterButton(isActive);
  isFirstView = false;
}

void SettingsView::SetTwitterButton(bool isActive) { twitterButton->GetNode().SetActive(isActive); }

void SettingsView::OpenTwitter() { OpenWebLink(engine_, _settings.twitterURL, "twitterURL"); }

void SettingsView::OpenVantle() {
  OpenWebLink(engine_, _settings.vantleAndroidURL, "vantleAndroidURL");
}

void SettingsView::OpenSkerrow() {
  OpenWebLink(engine_, _settings.skerrowAndroidURL, "skerrowAndroidURL");
}

}  // namespace quenby
