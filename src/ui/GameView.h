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
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "ui/IUIView.h"

namespace quenby {

namespace engine {
class Engine;
class DataReader;
class Label;
class Button;
class Slider;
class Image;
class ParticleEmitter;
}  // namespace engine

class GameView : public engine::Component, public IUIView {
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
  };

  explicit GameView(engine::Engine& engine);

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

  // The widgets, made by CreateGameView under this view's node and living as long as it.
  engine::Label* countDownText = nullptr;
  engine::Button* continueButton = nullptr;
  engine::Button* skipButton = nullptr;
  engine::Slider* progressBar = nullptr;
  engine::Image* blackScreen = nullptr;
  engine::Button* blackScreenButton = nullptr;  // the black screen's own tap target
  engine::Label* continueText = nullptr;
  engine::Label* currentLevelText = nullptr;
  engine::Label* nextLevelText = nullptr;
  engine::ParticleEmitter* clearedParticles = nullptr;
  engine::Node* fingerPointer = nullptr;
  engine::Label* levelText = nullptr;
  engine::Button* prevButton = nullptr;
  engine::Button* nextButton = nullptr;
  engine::Button* reviewButton = nullptr;
  engine::Button* backButton = nullptr;
  // Optional: the line under the game-over text telling the player a tap goes on. Shown
  // with the game-over text, hidden by every overlay switch; absent in layouts without it.
  engine::Label* gameOverHint = nullptr;
  // Optional: the group of the finale (the last level's own cleared screen); absent in
  // layouts without one.
  engine::Node* finale = nullptr;
  Settings _settings;

 private:
  void SetOverlay(bool isActive);

  engine::Engine& engine_;
};

// Reads every field of GameView::Settings by name (eases by name, e.g. "OutBack") and
// rejects unknown fields.
bool ReadSettings(engine::DataReader& reader, GameView::Settings& out);

}  // namespace quenby
