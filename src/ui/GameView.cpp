/*
 * Switches the widgets of the game screen on and off, fills in their texts and starts their
 * tweens, as the caller asks. SetGameOver and SetGameClear go through SetOverlay, which also hides
 * the hint, the finale and the cleared record, so SetGameOverText, SetFinale and SetClearedRecord
 * have to be called after them. Showing and hiding the level banner is left to banner_.
 */
#include "ui/GameView.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace quenby {

namespace {

// Acts on the whole node, unlike the enabled flags in SetOverlay, and accepts null for a widget
// that is not there.
void SetNodeActive(engine::Component* widget, bool isActive) {
  if (widget != nullptr) widget->GetNode().SetActive(isActive);
}

}  // namespace

// banner_ is made from levelBanner, which must already be bound when the initialiser runs.
GameView::GameView(engine::Engine& engine, engine::Node& root)
    : ViewWidgets(engine, root),
      engine_(engine),
      banner_(levelBanner->AddComponent<LevelBanner>()) {
  if (gameOverHint != nullptr) gameOverHint->GetNode().SetActive(false);
  if (finale != nullptr) finale->SetActive(false);
  banner_.Hide();
  SetClearedRecord(false);
  SetNextLevelButton(false);
}

engine::Button& GameView::ButtonOf(engine::Image& image) {
  // An existing button is reused, so an image that has one does not get a second.
  if (auto* button = image.GetNode().GetComponent<engine::Button>()) return *button;
  return image.GetNode().AddComponent<engine::Button>();
}

void GameView::SetOverlay(bool isActive) {
  // SetGameOverText and SetClearedText move this label, so each overlay change puts it back at its
  // authored position.
  const engine::Vec2 p = _settings.countDownTextInitPosition;
  countDownText->GetNode().SetLocalPosition({p.x, p.y, 0.0f});
  countDownText->enabled = isActive;
  blackScreen->enabled = isActive;
  // The image's drawing is what the tap target hangs on; the button follows it so a tap
  // on an undrawn backdrop can never count.
  blackScreenButton->enabled = isActive;
  SetNodeActive(gameOverHint, false);
  if (finale != nullptr) finale->SetActive(false);
  SetClearedRecord(false);
}

void GameView::SetGameOver(bool isActive) {
  SetOverlay(isActive);
  SetContinue(isActive);
}

void GameView::SetGameClear(bool isActive) {
  SetOverlay(isActive);
  SetReviewButton(isActive);
  SetContinue(false);
  // Closing the clear screen empties the bar; opening it leaves the bar as it stands.
  if (!isActive) SetProgress(0.0f);
}

void GameView::SetReviewButton(bool isActive) {
  SetNodeActive(reviewButton, isActive);
  SetNodeActive(backButton, isActive);
  // Hiding takes the next-level button along; showing does not bring it back, so the caller turns
  // that on itself.
  if (!isActive) SetNextLevelButton(false);
}

void GameView::SetNextLevelButton(bool isActive) { SetNodeActive(nextLevelButton, isActive); }

void GameView::SetClearedRecord(bool isActive, int continues, bool newMedal) {
  clearedRecord->SetActive(isActive);
  if (!isActive) return;
  clearedContinuesCount->text = std::to_string(continues);
  // With continues 2 and newMedal true the count reads "2" and both medals stay off: the new-medal
  // mark needs a clear without continues.
  clearedMedal->SetActive(continues == 0);
  clearedNewMedal->SetActive(continues == 0 && newMedal);
}

void GameView::SetLevelMedal(bool hasMedal) {
  levelMedal->SetActive(hasMedal);
  levelMedalSlot->SetActive(!hasMedal);
}

void GameView::ShowLevelBanner(const std::string& number, const std::string& name) {
  levelBannerNumber->text = number;
  levelBannerName->text = name;
  banner_.Show(_settings.levelBannerSeconds, _settings.levelBannerFadeSeconds);
}

bool GameView::InBanner(const engine::Node& node) const {
  // Starts at the node itself, so the banner's own node counts as inside it.
  for (const engine::Node* n = &node; n != nullptr; n = n->Parent()) {
    if (n == &*levelBanner) return true;
  }
  return false;
}

void GameView::KeepBannerOff(engine::Vec2 topLeft, engine::Vec2 bottomRight) {
  if (banner_.Strength() <= 0.0f) return;
  for (const Widget& widget : Widgets()) {
    if (widget.node == nullptr || !InBanner(*widget.node) || !Drawn(*widget.node)) continue;
    const std::optional<engine::UiLayout> l = BindingEngine().ui.LayoutOf(*widget.node);
    if (!l || l->size.x <= 0.0f || l->size.y <= 0.0f) continue;
    // Touching edges do not overlap: for a widget from x = 100 with width 200, an area starting at
    // x = 300 is apart, while one starting at 299 depends on the other three tests. One
    // overlapping widget hides the whole banner.
    const bool apart = bottomRight.x <= l->topLeft.x || topLeft.x >= l->topLeft.x + l->size.x ||
                       bottomRight.y <= l->topLeft.y || topLeft.y >= l->topLeft.y + l->size.y;
    if (!apart) {
      banner_.Hide();
      return;
    }
  }
}

void GameView::HideLevelBanner() { banner_.Hide(); }

void GameView::SetProgress(float progress) { progressBar->SetValue(progress); }

void GameView::SetCountDown(int count) { countDownText->text = std::to_string(count); }

void GameView::SetGameOverText() {
  countDownText->text = _settings.gameOverText;
  SetNodeActive(gameOverHint, true);
  engine::Node& node = countDownText->GetNode();
  // Puts the label at the start height; the tween below then takes it to gameOverdMoveToY.
  node.SetLocalPosition({0.0f, _settings.gameOverdMoveFromY, 0.0f});
  engine_.tweens
      .MoveLocalY(node.Handle(), _settings.gameOverdMoveToY, _settings.gameOverMoveFromYDuration)
      .SetEase(_settings.gameOverMoveEase);
}

void GameView::SetFinale(bool isActive) {
  if (finale == nullptr) return;
  finale->SetActive(isActive);
  if (!isActive) return;
  engine_.tweens
      .MoveLocalY(finale->Handle(), _settings.clearedMoveFromY, _settings.clearedMoveFromYDuration)
      .SetEase(_settings.clearedMoveEase)
      .From();
}

void GameView::SetPauseButton(bool isActive) { SetNodeActive(pauseButton, isActive); }

void GameView::SetPauseMenu(bool isActive) { pauseMenu->SetActive(isActive); }

void GameView::SetResumeHint(bool isActive) { SetNodeActive(resumeHint, isActive); }

void GameView::SetResumeCount(int count) {
  // Zero or less hides the count and empties its text.
  SetNodeActive(resumeCountText, count > 0);
  resumeCountText->text = count > 0 ? std::to_string(count) : std::string();
}

void GameView::SetClearedText() {
  countDownText->text = _settings.clearText;
  engine_.tweens
      .MoveLocalY(countDownText->GetNode().Handle(), _settings.clearedMoveFromY,
                  _settings.clearedMoveFromYDuration)
      .SetEase(_settings.clearedMoveEase)
      .From();
}

void GameView::SetContinue(bool isActive) {
  SetNodeActive(continueButton, isActive);
  SetNodeActive(continueText, isActive);
  SetNodeActive(skipButton, isActive);
}

void GameView::SetCurrentLevelNumber(const std::optional<std::string>& currentLevel,
                                     const std::optional<std::string>& nextLevel) {
  currentLevelText->text = currentLevel.value_or("");
  // No value shows as empty text, for instance when there is no next level.
  nextLevelText->text = nextLevel.value_or("");
}

void GameView::ClearedParticles(bool isActive) {
  if (isActive) {
    clearedParticles->Play(true);
    return;
  }
  // StopEmitting only ends the supply of new particles, so Clear is needed for those already on
  // screen.
  clearedParticles->Clear(true);
  clearedParticles->Stop(true, engine::StopMode::StopEmitting);
}

void GameView::SetFingerPointer(bool isActive) { fingerPointer->SetActive(isActive); }

void GameView::SetLevelName(const std::string& levelName) { levelText->text = levelName; }

void GameView::SetLevelButton(bool isActive) {
  SetNodeActive(prevButton, isActive);
  SetNodeActive(nextButton, isActive);
}

}  // namespace quenby
