#include "ui/GameViewBuilder.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "ui/RequiredWidget.h"

namespace quenby {

GameView& CreateGameView(engine::Engine& engine, const GameView::Settings& settings,
                         const UiLayout& layout) {
  engine::Node& root = BuildViewCanvas(engine, "GameView", layout.gameView, layout);
  GameView& view = root.AddComponent<GameView>(engine);
  view._settings = settings;
  view.countDownText = &RequiredWidget<engine::Label>(engine, root, "countDownText");
  view.continueButton = &RequiredWidget<engine::Button>(engine, root, "continueButton");
  view.skipButton = &RequiredWidget<engine::Button>(engine, root, "skipButton");
  view.progressBar = &RequiredWidget<engine::Slider>(engine, root, "progressBar");
  view.blackScreen = &RequiredWidget<engine::Image>(engine, root, "blackScreen");
  view.blackScreenButton = view.blackScreen->GetNode().GetComponent<engine::Button>();
  if (view.blackScreenButton == nullptr) {
    view.blackScreenButton = &view.blackScreen->GetNode().AddComponent<engine::Button>();
  }
  view.continueText = &RequiredWidget<engine::Label>(engine, root, "continueText");
  view.currentLevelText = &RequiredWidget<engine::Label>(engine, root, "currentLevelText");
  view.nextLevelText = &RequiredWidget<engine::Label>(engine, root, "nextLevelText");
  view.clearedParticles = &RequiredWidget<engine::ParticleEmitter>(
      engine, root, "clearedParticles", engine.random, engine::ParticleSettings{}, true);
  engine::Node* finger = FindNodeUnder(root, "fingerPointer");
  if (finger == nullptr)
    finger = &RequiredWidget<engine::UiRect>(engine, root, "fingerPointer").GetNode();
  view.fingerPointer = finger;
  view.levelText = &RequiredWidget<engine::Label>(engine, root, "levelText");
  view.prevButton = &RequiredWidget<engine::Button>(engine, root, "prevButton");
  view.nextButton = &RequiredWidget<engine::Button>(engine, root, "nextButton");
  view.reviewButton = &RequiredWidget<engine::Button>(engine, root, "reviewButton");
  view.backButton = &RequiredWidget<engine::Button>(engine, root, "backButton");
  view.gameOverHint = FindWidgetComponent<engine::Label>(root, "gameOverHint");
  if (view.gameOverHint != nullptr) view.gameOverHint->GetNode().SetActive(false);
  view.finale = FindNodeUnder(root, "finale");
  if (view.finale != nullptr) view.finale->SetActive(false);
  return view;
}

}  // namespace quenby
