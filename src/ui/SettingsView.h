// The title's small settings panel: a settings button that unfolds and folds a Twitter
// link with the player's own switches (sound, music, vibration, calm screen; their
// states are kept by PlayerSettings), and the two sibling-product links. The sibling links are
// world objects with a box touch area tagged "Vantle" and "Skerrow", so the title touch (a circle
// cast) finds them; the panel's buttons are UI buttons whose clicks the title state handles.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "ui/IUIView.h"

namespace quenby {

namespace engine {
class Engine;
class DataReader;
class Button;
class Toggle;
}  // namespace engine

class SettingsView : public engine::Component, public IUIView {
 public:
  struct Settings {
    std::string twitterURL;
    float buttonIntervalTime = 0;  // seconds a throttled button ignores presses, e.g. 0.5
    std::string vantleiOSURL;      // read by nothing
    std::string vantleAndroidURL;
    std::string skerrowiOSURL;  // read by nothing
    std::string skerrowAndroidURL;
    int requestReviewPerLevel = 0;  // read by nothing
  };

  explicit SettingsView(engine::Engine& engine);

  // The settings and Twitter buttons, then SetMoreGames(isActive).
  void ShowAllUI(bool isActive);
  // Both sibling-product links together.
  void SetMoreGames(bool isActive);
  // Folds the panel: settings button shown, Twitter button hidden when isActive;
  // isFirstView becomes true.
  void SetFirstViewUI(bool isActive);
  // Unfolds it: Twitter button shown when isActive; isFirstView becomes false.
  void SetSecondViewUI(bool isActive);
  // The Twitter button alone.
  void SetTwitterButton(bool isActive);
  // Open the links of the settings; only http and https addresses are opened, anything
  // else is refused with a warning naming the field.
  void OpenTwitter();
  void OpenVantle();
  void OpenSkerrow();

  engine::Button* settingsButton = nullptr;
  engine::Button* twitterButton = nullptr;
  engine::Node* vantleButton = nullptr;   // world object tagged "Vantle"
  engine::Node* skerrowButton = nullptr;  // world object tagged "Skerrow"
  // The player's switches, shown with the Twitter button.
  engine::Toggle* soundSwitch = nullptr;
  engine::Toggle* musicSwitch = nullptr;
  engine::Toggle* vibrationSwitch = nullptr;
  engine::Toggle* calmScreenSwitch = nullptr;
  bool isFirstView = true;
  Settings _settings;

 private:
  engine::Engine& engine_;
};

// Reads every field of SettingsView::Settings by name and rejects unknown fields.
bool ReadSettings(engine::DataReader& reader, SettingsView::Settings& out);

}  // namespace quenby
