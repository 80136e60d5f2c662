#include "flow/GameScene.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/fx/Shatter.h"
#include "engine/scene/SpriteRenderer.h"
#include "player/PlayerFaceBuilder.h"
#include "services/AdManagerBuilder.h"
#include "ui/DebugViewBuilder.h"
#include "ui/GameViewBuilder.h"
#include "ui/SettingsViewBuilder.h"
#include "ui/TitleViewBuilder.h"

namespace quenby {

namespace {
// The backdrop's sprite, whose picture the level's sky changes.
engine::SpriteRenderer& Backdrop(engine::Node& background) {
  return *background.GetComponent<engine::SpriteRenderer>();
}
}  // namespace

GameScene::GameScene(engine::Engine& engine, std::unique_ptr<GameData> data,
                     const GameOptions& options)
    : engine_(engine),
      data_(std::move(data)),
      // The scene's nodes are created in this order, which is also their drawing order
      // among equal sorting orders: the world first, then the screen's views.
      sky_(Backdrop(CreateBackground(engine, data_->dressing.background)), data_->dressing),
      face_(CreatePlayerFace(engine, data_->settings._playerSettings.faceSettings, data_->faceArt)),
      shatter_(CreateShatter(engine, data_->dressing.shatter)),
      gameView_(
          CreateGameView(engine, data_->settings._uISettings.gameViewSettings, data_->uiLayout)),
      settingsView_(CreateSettingsView(engine, data_->settings._uISettings.settingsViewSettings,
                                       data_->uiLayout)),
      titleView_(CreateTitleView(engine, data_->uiLayout)),
      debugView_(CreateDebugView(engine, data_->uiLayout, options.debugPanel)),
      adManager_(CreateAdManager(engine, data_->ads)),
      playerSettings_(engine, data_->uiLayout.calmShakeScale),
      language_(engine, data_->locale, options.language, options.systemLanguages),
      pollenSound_(engine) {
  const GameInstaller::SceneObjects objects{gameView_, settingsView_,   debugView_, adManager_,
                                            face_,     playerSettings_, sky_};
  installer_ =
      std::make_unique<GameInstaller>(engine, data_->settings, data_->levels.gameLevels, objects);
  engine::Node& faceNode = face_.GetNode();
  face_.Construct(engine, data_->settings._playerSettings.faceSettings,
                  *faceNode.GetComponentInChildren<engine::SpriteRenderer>(),
                  *faceNode.GetComponentInChildren<engine::Animator>(),
                  installer_->playerSpawnManager);
  installer_->InstallBindings();
  engine.hooks.initialize.push_back([this] {
    playerSettings_.Initialize(settingsView_);
    language_.Initialize(settingsView_);
  });
  engine.hooks.lateTick.push_back([this] { pollenSound_.Tick(); });
}

GameScene::~GameScene() = default;

void GameScene::ForEachWidget(
    const std::function<void(std::string_view view, const ViewWidgets::Widget& widget)>& fn) const {
  const std::pair<std::string_view, const ViewWidgets*> views[] = {{"GameView", &gameView_},
                                                                   {"SettingsView", &settingsView_},
                                                                   {"TitleView", &titleView_},
                                                                   {"DebugView", &debugView_}};
  for (const auto& [name, view] : views) {
    for (const ViewWidgets::Widget& widget : view->Widgets()) fn(name, widget);
  }
}

}  // namespace quenby
