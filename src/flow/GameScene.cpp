/*
 * Builds the game's scene on the engine and ties its per-frame work to the engine's hooks. The
 * constructor makes the backdrop, face, effect and views from the loaded data, hands references to
 * the installer, and completes the face with the spawn manager the installer owns. From then on
 * callbacks drive it: a late tick moves the banner out of the nose's way, and a callback given to
 * the installer yields the widgets' boxes. The two conversions run in opposite directions, nose to
 * screen for the banner and widgets to world for the boxes.
 */
#include "flow/GameScene.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/fx/Shatter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "player/PlayerFacade.h"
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
  // Dereferenced unchecked, so the background node must carry a sprite renderer.
  return *background.GetComponent<engine::SpriteRenderer>();
}
}  // namespace

// Members initialise in the header's declaration order, so data_ is moved in before sky_, face_
// and the views read from it.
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
  // Matched by position, so the order here must follow SceneObjects. Passing a callback instead of
  // a list lets the boxes be computed at the moment they are asked for.
  const GameInstaller::SceneObjects objects{
      gameView_,  settingsView_,
      debugView_, adManager_,
      face_,      playerSettings_,
      sky_,       [this](std::vector<NoseField>& out) { WidgetBoxes(out); }};
  installer_ =
      std::make_unique<GameInstaller>(engine, data_->settings, data_->levels.gameLevels, objects);
  engine::Node& faceNode = face_.GetNode();
  // The face is finished in a second step because the dependency is circular: the installer needs
  // face_ to be built, and the face needs the installer's playerSpawnManager. Both component
  // lookups are dereferenced, so the face's node must have a sprite renderer and an animator.
  face_.Construct(engine, data_->settings._playerSettings.faceSettings,
                  *faceNode.GetComponentInChildren<engine::SpriteRenderer>(),
                  *faceNode.GetComponentInChildren<engine::Animator>(),
                  installer_->playerSpawnManager);
  installer_->InstallBindings();
  // This hook and the late ticks capture a raw this, so the scene must stay alive for as long as
  // the engine may run them.
  engine.hooks.initialize.push_back([this] {
    playerSettings_.Initialize(settingsView_);
    language_.Initialize(settingsView_);
  });
  engine.hooks.lateTick.push_back([this] { pollenSound_.Tick(); });
  // After the nose has moved and before the frame is drawn: a banner over it gives way.
  engine.hooks.lateTick.push_back([this] { KeepBannerOffTheNose(); });
}

// Members go in reverse declaration order, so installer_ is destroyed first, while the data, sky
// and player settings it was given still exist.
GameScene::~GameScene() = default;

void GameScene::KeepBannerOffTheNose() {
  const PlayerFacade* nose = installer_->playerSpawnManager.Facade();
  // Without a nose there is nothing to avoid, and the banner is left as it is.
  if (nose == nullptr) return;
  const engine::Node& node = nose->GetNode();
  const auto* sprite = node.GetComponent<engine::SpriteRenderer>();
  if (sprite == nullptr) return;
  const engine::Vec2 scale = node.WorldScale();
  // Half the side of a square around the nose, in pixels, taken from its longer side. A sprite of
  // 1 by 2 units at scale (-1.5, 1) gives max(1.5, 2) = 2, so half is exactly kPixelsPerUnit.
  // Without fabs a mirrored sprite would count as negative.
  const float half =
      0.5f * engine::kPixelsPerUnit *
      std::max(sprite->size.x * std::fabs(scale.x), sprite->size.y * std::fabs(scale.y));
  const engine::Vec3 at = engine_.MainCamera().WorldToScreen(node.WorldPosition());
  gameView_.KeepBannerOff({at.x - half, at.y - half}, {at.x + half, at.y + half});
}

// Appends to out without clearing it, so a caller that reuses the vector must empty it first.
void GameScene::WidgetBoxes(std::vector<NoseField>& out) const {
  const engine::Camera& camera = engine_.MainCamera();
  // Every frame of a round: walked in place, so nothing is allocated.
  for (const ViewWidgets* view : {static_cast<const ViewWidgets*>(&gameView_),
                                  static_cast<const ViewWidgets*>(&settingsView_),
                                  static_cast<const ViewWidgets*>(&titleView_),
                                  static_cast<const ViewWidgets*>(&debugView_)}) {
    for (const ViewWidgets::Widget& widget : view->Widgets()) {
      if (widget.node == nullptr || !ViewWidgets::Drawn(*widget.node)) continue;
      if (gameView_.InBanner(*widget.node)) continue;  // it gives way to the nose instead
      const std::optional<engine::UiLayout> l = engine_.ui.LayoutOf(*widget.node);
      // A widget with no layout or no area would only add a degenerate box.
      if (!l || l->size.x <= 0.0f || l->size.y <= 0.0f) continue;
      // Through the camera as it is now, as the nose is drawn (canvas y runs down).
      const engine::Vec3 a = camera.ScreenToWorld({l->topLeft.x, l->topLeft.y + l->size.y, 0.0f});
      // The opposite corner, top right. With topLeft (10, 20) and size (30, 40), a comes from
      // screen point (10, 60) and b from (40, 20). The min and max below then order the corners
      // whichever way the camera maps them.
      const engine::Vec3 b = camera.ScreenToWorld({l->topLeft.x + l->size.x, l->topLeft.y, 0.0f});
      out.push_back(
          {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
  }
}

// Unlike WidgetBoxes, this also passes widgets that are hidden or have no node, so fn must check
// widget.node before using it.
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
