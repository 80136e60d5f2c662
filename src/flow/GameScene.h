// The one scene of the game, assembled in order: the world dressing, the face, the
// shatter effect, the views and the rewarded-video service, the player's own settings and
// the pollen sound, then the installers' services and states. It owns the data and every
// game object for as long as the game runs.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "enemies/PollenSound.h"
#include "flow/GameApp.h"
#include "flow/GameData.h"
#include "flow/GameInstaller.h"
#include "flow/LevelSky.h"
#include "ui/GameLanguage.h"
#include "ui/PlayerSettings.h"
#include "ui/ViewWidgets.h"

namespace quenby {

namespace engine {
class Engine;
class Shatter;
}  // namespace engine
class AdManager;
class DebugView;
class GameView;
class PlayerFaceFacade;
class SettingsView;
class TitleView;

class GameScene {
 public:
  // Builds the scene on the engine from complete data (LoadGameData without problems)
  // and registers its hooks; engine.Start() then runs the start-up hooks.
  GameScene(engine::Engine& engine, std::unique_ptr<GameData> data, const GameOptions& options);
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;
  ~GameScene();

  engine::Engine& Engine() const { return engine_; }
  const GameData& Data() const { return *data_; }
  GameView& View() const { return gameView_; }
  SettingsView& Settings() const { return settingsView_; }
  TitleView& Title() const { return titleView_; }
  DebugView& Debug() const { return debugView_; }
  AdManager& Ads() const { return adManager_; }
  PlayerFaceFacade& Face() const { return face_; }
  GameInstaller& Installer() const { return *installer_; }
  PlayerSettings& Switches() { return playerSettings_; }
  const LevelSky& Sky() const { return sky_; }
  GameLanguage& Language() { return language_; }
  const GameLanguage& Language() const { return language_; }

  // Every widget of the four views, a view at a time ("GameView", "SettingsView",
  // "TitleView", "DebugView"), each in its view's order: what a script can name.
  // The widgets drawn now that take room on the screen, as world boxes (through the
  // camera as it is): what the nose keeps out from under.
  void WidgetBoxes(std::vector<NoseField>& out) const;
  // The level's banner gives way at once where it would be drawn over the nose.
  void KeepBannerOffTheNose();
  void ForEachWidget(const std::function<void(std::string_view view,
                                              const ViewWidgets::Widget& widget)>& fn) const;

 private:
  engine::Engine& engine_;
  std::unique_ptr<GameData> data_;
  LevelSky sky_;
  PlayerFaceFacade& face_;
  engine::Shatter& shatter_;
  GameView& gameView_;
  SettingsView& settingsView_;
  TitleView& titleView_;
  DebugView& debugView_;
  AdManager& adManager_;
  PlayerSettings playerSettings_;
  GameLanguage language_;
  PollenSound pollenSound_;
  std::unique_ptr<GameInstaller> installer_;
};

}  // namespace quenby
