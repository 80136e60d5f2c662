// The overlay of the play screen: the big centre label (countdown, game over, cleared),
// the dark backdrop behind it, the continue group, the round's progress bar, the title's
// level selector, the cleared screen's review and back buttons, the finger hint and the
// celebration particles. It holds no game logic: the level manager and the game states
// call its operations and read its widgets' clicks.
//
// Showing and hiding: the centre label and the black screen switch only their drawing
// (the component's enabled flag; their nodes stay active, and the black screen's button
// takes taps only while it is drawn); every other widget activates or deactivates its
// whole node.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/IUIView.h"
#include "ui/LevelBanner.h"
#include "ui/ViewWidgets.h"

namespace quenby {

namespace engine {
class Engine;
class DataReader;
}  // namespace engine

class GameView : public engine::Component, public IUIView, public ViewWidgets {
 public:
  struct Settings {
    std::string gameOverText;
    std::string clearText;
    std::string clearParticles;              // name of the particle template; read by nothing
    engine::Vec2 countDownTextInitPosition;  // centre label's local position on an overlay
    float clearedMoveFromY = 0;              // local Y the cleared text slides in from
    float clearedMoveFromYDuration = 0;      // seconds
    engine::Ease clearedMoveEase = engine::Ease::Linear;
    float gameOverdMoveFromY = 0;         // local Y where the game-over text starts
    float gameOverdMoveToY = 0;           // local Y where it ends
    float gameOverMoveFromYDuration = 0;  // seconds
    engine::Ease gameOverMoveEase = engine::Ease::Linear;
    engine::Vec2 progressBarInitPosition;  // read by nothing
    engine::Vec2 logoInitPosition;         // read by nothing
    std::string quenbyiOSURL;              // read by nothing
    std::string quenbyAndroidURL;          // store page opened by the review button
    float levelBannerSeconds = 0;          // the level's banner at a round's start, e.g. 1.5
    float levelBannerFadeSeconds = 0;      // the last part of it, fading out, e.g. 0.5
  };

  // root: the view's canvas, which holds its widgets.
  GameView(engine::Engine& engine, engine::Node& root);

  // Centre label at countDownTextInitPosition; label and black screen shown or hidden;
  // then SetContinue(isActive).
  void SetGameOver(bool isActive);
  // As SetGameOver for the label and black screen; review/back by isActive; the continue
  // group hidden; the progress bar back to 0 only when isActive is false.
  void SetGameClear(bool isActive);
  // The review and back buttons of the cleared screen together.
  void SetReviewButton(bool isActive);
  // Fraction of the round played, 0..1.
  void SetProgress(float progress);
  // The centre label shows count in decimal ("10", "0", "-3").
  void SetCountDown(int count);
  // The game-over text slides from gameOverdMoveFromY to gameOverdMoveToY (x = 0).
  void SetGameOverText();
  // The cleared text jumps to clearedMoveFromY and slides back to where it was.
  void SetClearedText();
  // The continue button, its caption and the skip button, in this order.
  void SetContinue(bool isActive);
  // An absent text leaves its label empty.
  void SetCurrentLevelNumber(const std::optional<std::string>& currentLevel,
                             const std::optional<std::string>& nextLevel);
  // true: plays the particles with their children; false: removes every live particle at
  // once, then stops emitting.
  void ClearedParticles(bool isActive);
  // The hint hand that shows where to touch on the title.
  void SetFingerPointer(bool isActive);
  // The level's name under the level numbers, e.g. "Meadow".
  void SetLevelName(const std::string& levelName);
  // The previous-level and next-level buttons together.
  void SetLevelButton(bool isActive);
  // The ending shown around the cleared text when the last level is cleared: it slides in
  // the way the cleared text does. Every overlay switch hides it again.
  void SetFinale(bool isActive);
  // The pause button in the corner of a running round.
  void SetPauseButton(bool isActive);
  // The pause screen: its shade, its title and the resume and title buttons.
  void SetPauseMenu(bool isActive);
  // The line asking for the finger back on the screen before the round goes on.
  void SetResumeHint(bool isActive);
  // The count before the round goes on ("3"); 0 or less hides it.
  void SetResumeCount(int count);
  // The clear screen's record of the round: the continues used and, with none, the medal
  // (marked new when this clear won it). Every overlay switch hides it.
  void SetClearedRecord(bool isActive, int continues = 0, bool newMedal = false);
  // The clear screen's button that starts the next level's round at once.
  void SetNextLevelButton(bool isActive);
  // The title's level selector: the shown level's medal, or its empty place.
  void SetLevelMedal(bool hasMedal);
  // The level's number and name over the field as a round starts, fading out after
  // levelBannerSeconds.
  void ShowLevelBanner(const std::string& number, const std::string& name);
  void HideLevelBanner();
  // The banner gives way to the nose: hidden at once when any of it is drawn over the
  // canvas box [left, top] to [right, bottom] (px, y down) where the nose is drawn.
  void KeepBannerOff(engine::Vec2 topLeft, engine::Vec2 bottomRight);
  // Whether `node` is the banner or part of it (the nose does not keep out from under it:
  // the banner gives way instead).
  bool InBanner(const engine::Node& node) const;

  // The widgets, found under the view's canvas by their names and living as long as it.
  engine::NotNull<engine::Label> countDownText = Required<engine::Label>("countDownText");
  engine::NotNull<engine::Button> continueButton = Required<engine::Button>("continueButton");
  engine::NotNull<engine::Button> skipButton = Required<engine::Button>("skipButton");
  engine::NotNull<engine::Slider> progressBar = Required<engine::Slider>("progressBar");
  engine::NotNull<engine::Image> blackScreen = Required<engine::Image>("blackScreen");
  // The black screen's own tap target, on its node (added where the layout gives none).
  engine::NotNull<engine::Button> blackScreenButton = ButtonOf(*blackScreen);
  engine::NotNull<engine::Label> continueText = Required<engine::Label>("continueText");
  engine::NotNull<engine::Label> currentLevelText = Required<engine::Label>("currentLevelText");
  engine::NotNull<engine::Label> nextLevelText = Required<engine::Label>("nextLevelText");
  engine::NotNull<engine::ParticleEmitter> clearedParticles = Required<engine::ParticleEmitter>(
      "clearedParticles", BindingEngine().random, engine::ParticleSettings{}, true);
  engine::NotNull<engine::Node> fingerPointer = RequiredNode("fingerPointer");
  engine::NotNull<engine::Label> levelText = Required<engine::Label>("levelText");
  engine::NotNull<engine::Button> prevButton = Required<engine::Button>("prevButton");
  engine::NotNull<engine::Button> nextButton = Required<engine::Button>("nextButton");
  engine::NotNull<engine::Button> reviewButton = Required<engine::Button>("reviewButton");
  engine::NotNull<engine::Button> backButton = Required<engine::Button>("backButton");
  // Optional: the line under the game-over text telling the player a tap goes on. Shown
  // with the game-over text, hidden by every overlay switch; absent in layouts without it.
  engine::Label* gameOverHint = Optional<engine::Label>("gameOverHint");
  // Optional: shown by the layout in place of an empty nextLevelText; nothing drives it.
  engine::Label* allClearedText = Optional<engine::Label>("allClearedText");
  // Optional: the group of the finale (the last level's own cleared screen); absent in
  // layouts without one.
  engine::Node* finale = OptionalNode("finale");
  // The pause of a round: its button, its screen (a group that takes every press on it)
  // with the resume and title buttons, and what shows while the round waits to go on.
  engine::NotNull<engine::Button> pauseButton = Required<engine::Button>("pauseButton");
  engine::NotNull<engine::Node> pauseMenu = RequiredNode("pauseMenu");
  engine::NotNull<engine::Button> resumeButton = Required<engine::Button>("resumeButton");
  engine::NotNull<engine::Button> pauseTitleButton = Required<engine::Button>("pauseTitleButton");
  engine::NotNull<engine::Label> resumeHint = Required<engine::Label>("resumeHint");
  engine::NotNull<engine::Label> resumeCountText = Required<engine::Label>("resumeCountText");
  // The clear screen's record of the round and its next-level button.
  engine::NotNull<engine::Button> nextLevelButton = Required<engine::Button>("nextLevelButton");
  engine::NotNull<engine::Node> clearedRecord = RequiredNode("clearedRecord");
  engine::NotNull<engine::Label> clearedContinuesCount =
      Required<engine::Label>("clearedContinuesCount");
  engine::NotNull<engine::Node> clearedMedal = RequiredNode("clearedMedal");
  engine::NotNull<engine::Node> clearedNewMedal = RequiredNode("clearedNewMedal");
  // The title's medal of the shown level, or the place where it will be.
  engine::NotNull<engine::Node> levelMedal = RequiredNode("levelMedal");
  engine::NotNull<engine::Node> levelMedalSlot = RequiredNode("levelMedalSlot");
  // The level announced at a round's start.
  engine::NotNull<engine::Node> levelBanner = RequiredNode("levelBanner");
  engine::NotNull<engine::Label> levelBannerNumber = Required<engine::Label>("levelBannerNumber");
  engine::NotNull<engine::Label> levelBannerName = Required<engine::Label>("levelBannerName");
  Settings _settings;

 private:
  void SetOverlay(bool isActive);
  static engine::Button& ButtonOf(engine::Image& image);

  engine::Engine& engine_;
  LevelBanner& banner_;
};

// Reads every field of GameView::Settings by name (eases by name, e.g. "OutBack") and
// rejects unknown fields.
bool ReadSettings(engine::DataReader& reader, GameView::Settings& out);

}  // namespace quenby
