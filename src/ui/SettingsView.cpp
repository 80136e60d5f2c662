#include "ui/SettingsView.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "services/OpenWebLink.h"

namespace quenby {

SettingsView::SettingsView(engine::Engine& engine) : engine_(engine) {}

void SettingsView::ShowAllUI(bool isActive) {
  if (settingsButton != nullptr) settingsButton->GetNode().SetActive(isActive);
  if (twitterButton != nullptr) twitterButton->GetNode().SetActive(isActive);
  SetMoreGames(isActive);
}

void SettingsView::SetMoreGames(bool isActive) {
  if (vantleButton != nullptr) vantleButton->SetActive(isActive);
  if (skerrowButton != nullptr) skerrowButton->SetActive(isActive);
}

void SettingsView::SetFirstViewUI(bool isActive) {
  if (settingsButton != nullptr) settingsButton->GetNode().SetActive(true);
  SetTwitterButton(!isActive);
  isFirstView = true;
}

void SettingsView::SetSecondViewUI(bool isActive) {
  SetTwitterButton(isActive);
  isFirstView = false;
}

void SettingsView::SetTwitterButton(bool isActive) {
  if (twitterButton != nullptr) twitterButton->GetNode().SetActive(isActive);
}

void SettingsView::OpenTwitter() { OpenWebLink(engine_, _settings.twitterURL, "twitterURL"); }

void SettingsView::OpenVantle() {
  OpenWebLink(engine_, _settings.vantleAndroidURL, "vantleAndroidURL");
}

void SettingsView::OpenSkerrow() {
  OpenWebLink(engine_, _settings.skerrowAndroidURL, "skerrowAndroidURL");
}

}  // namespace quenby
