// The title's small settings panel: a settings button that unfolds and folds a Twitter
// link with the settings card, whose rows are the player's own switches (their states
// are kept by PlayerSettings) and buttons to further panels, and the two sibling-product
// links. The sibling links are
// world objects with a box touch area tagged "Vantle" and "Skerrow", so the title touch (a circle
// cast) finds them; the panel's buttons are UI buttons whose clicks the title state handles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "ui/IUIView.h"
#include "ui/ViewWidgets.h"

namespace quenby {

namespace engine {
class Engine;
class DataReader;
}  // namespace engine

class SettingsView : public engine::Component, public IUIView, public ViewWidgets {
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

  // root: the view's canvas, which holds its buttons.
  SettingsView(engine::Engine& engine, engine::Node& root);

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

  // The stats panel's values, as the player reads them ("12 / 32", "1:05:09").
  struct StatsTexts {
    std::string levels;
    std::string medals;
    std::string rounds;
    std::string sneezes;
    std::string time;
  };
  // Opens the stats panel over the title with these values; folding the settings or
  // leaving the title closes it, as does its close button.
  void ShowStats(const StatsTexts& texts);
  void HideStats();
  // Open the links of the settings; only http and https addresses are opened, anything
  // else is refused with a warning naming the field.
  void OpenTwitter();
  void OpenVantle();
  void OpenSkerrow();

  // A row of the card by its name: a switch ("soundSwitch") or a button; nullptr where
  // the layout has no such row (or it is of the other kind).
  engine::Toggle* RowSwitch(std::string_view name) const;
  engine::Button* RowButton(std::string_view name) const;
  // The card's rows, top to bottom as the layout lists them.
  const std::vector<engine::Node*>& Rows() const { return rows_; }

  engine::NotNull<engine::Button> settingsButton = Required<engine::Button>("settingsButton");
  engine::NotNull<engine::Button> twitterButton = Required<engine::Button>("twitterButton");
  // World objects tagged "Vantle" and "Skerrow", touched through the nose's input.
  engine::NotNull<engine::Node> vantleButton = RequiredWorldObject("vantleButton");
  engine::NotNull<engine::Node> skerrowButton = RequiredWorldObject("skerrowButton");
  // The card that holds the rows, shown with the Twitter button.
  engine::Node* settingsPanel = OptionalNode("settingsPanel");
  // The stats panel (opened by the card's stats row) and its values.
  engine::NotNull<engine::Node> statsPanel = RequiredNode("statsPanel");
  engine::NotNull<engine::Button> statsCloseButton = Required<engine::Button>("statsCloseButton");
  engine::NotNull<engine::Label> statsLevelsValue = Required<engine::Label>("statsLevelsValue");
  engine::NotNull<engine::Label> statsMedalsValue = Required<engine::Label>("statsMedalsValue");
  engine::NotNull<engine::Label> statsRoundsValue = Required<engine::Label>("statsRoundsValue");
  engine::NotNull<engine::Label> statsSneezesValue = Required<engine::Label>("statsSneezesValue");
  engine::NotNull<engine::Label> statsTimeValue = Required<engine::Label>("statsTimeValue");
  bool isFirstView = true;
  Settings _settings;

 private:
  engine::Node* Row(std::string_view name) const;

  engine::Engine& engine_;
  std::vector<engine::Node*> rows_;
};

// Reads every field of SettingsView::Settings by name and rejects unknown fields.
bool ReadSettings(engine::DataReader& reader, SettingsView::Settings& out);

}  // namespace quenby
