#include "ui/SettingsView.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace quenby {

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() <= prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

// Only web addresses: an authored link must never launch another scheme (file:, intent:,
// javascript:) on the player's device.
bool IsWebAddress(const std::string& url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

}  // namespace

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

void SettingsView::OpenTwitter() { OpenLink(_settings.twitterURL, "twitterURL"); }

void SettingsView::OpenVantle() { OpenLink(_settings.vantleAndroidURL, "vantleAndroidURL"); }

void SettingsView::OpenSkerrow() { OpenLink(_settings.skerrowAndroidURL, "skerrowAndroidURL"); }

void SettingsView::OpenLink(const std::string& url, const char* field) {
  if (!IsWebAddress(url)) {
    engine_.log.Warning("SettingsView: {0} is not an http or https address, not opened: \"{1}\"",
                        field, url);
    return;
  }
  if (engine_.platform.urls == nullptr) {
    engine_.log.Warning("SettingsView: no way to open links here; {0} not opened", field);
    return;
  }
  engine_.platform.urls->Open(url);
}

}  // namespace quenby
