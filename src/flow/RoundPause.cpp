/*
 * A pause runs as a small state machine: Playing, Menu, WaitForFinger, CountDown and back to
 * Playing, with a lifted finger sending the count back to the wait. Clicks drive the steps into
 * and out of the menu, HeldTick drives the wait and the count, and Tick watches for the lift that
 * may start a pause. The engine's hold begins in Pause and ends when the count runs out, the round
 * is given up or this object is destroyed.
 */
#include "flow/RoundPause.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "flow/ButtonClicks.h"
#include "flow/GameLevelManager.h"
#include "flow/GameStateManager.h"
#include "flow/GameStateTitle.h"
#include "player/PlayerFacade.h"
#include "player/PlayerInputHandler.h"
#include "player/PlayerSpawnManager.h"
#include "ui/GameView.h"
#include "ui/PlayerSettings.h"

namespace quenby {

namespace {
constexpr int kFramesPerSecond = 60;
}

RoundPause::RoundPause(engine::Engine& engine, const Settings& settings, GameView& gameView,
                       GameStateManager& gameStateManager, IState& gameStateGame,
                       GameStateTitle& gameStateTitle, GameLevelManager& gameLevelManager,
                       PlayerSpawnManager& playerSpawnManager, PlayerInputHandler& inputHandler,
                       PlayerSettings& playerSettings)
    : engine_(engine),
      settings_(settings),
      gameView_(gameView),
      gameStateManager_(gameStateManager),
      gameStateGame_(gameStateGame),
      gameStateTitle_(gameStateTitle),
      gameLevelManager_(gameLevelManager),
      playerSpawnManager_(playerSpawnManager),
      inputHandler_(inputHandler),
      playerSettings_(playerSettings) {}

RoundPause::~RoundPause() {
  // The click handlers capture `this`, so they go before anything else; the hold is then released
  // so the engine is not left standing.
  subscriptions_.Dispose();
  engine_.Hold(false);
}

void RoundPause::Initialize() {
  // Not throttled: the game clock stands while held, so a throttle would never open
  // again; each button acts only in its own phase instead.
  subscriptions_.Add(Clicks(*gameView_.pauseButton).Subscribe([this](engine::Unit) { Pause(); }));
  subscriptions_.Add(Clicks(*gameView_.resumeButton).Subscribe([this](engine::Unit) { Resume(); }));
  subscriptions_.Add(
      Clicks(*gameView_.pauseTitleButton).Subscribe([this](engine::Unit) { GiveUp(); }));
  gameView_.SetPauseButton(false);
  SetPhase(Phase::Playing);
}

std::string_view RoundPause::PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Playing:
      return "Playing";
    case Phase::Menu:
      return "Menu";
    case Phase::WaitForFinger:
      return "WaitForFinger";
    case Phase::CountDown:
      break;
  }
  return "CountDown";
}

bool RoundPause::RoundRuns() const {
  // The nose may not exist, so the pointer is tested before IsDead is asked.
  const PlayerFacade* nose = playerSpawnManager_.Facade();
  return gameStateManager_.CurrentState() == &gameStateGame_ && nose != nullptr && !nose->IsDead();
}

bool RoundPause::FingerDown() const {
  using Touch = PlayerInputHandler::PlayerTouchInput;
  return inputHandler_.touchInput == Touch::TouchStart ||
         inputHandler_.touchInput == Touch::TouchUpdate;
}

int RoundPause::CountLeft() const {
  if (phase_ != Phase::CountDown) return 0;
  // With 3 seconds, frames 0 to 59 give 3, frame 60 gives 2 and frame 180 gives 0, which ends the
  // count.
  return settings_.resumeCountDownSeconds - countFrames_ / kFramesPerSecond;
}

void RoundPause::SetPhase(Phase phase) {
  // Set before the view calls, because CountLeft reads it; outside the count it yields 0.
  phase_ = phase;
  gameView_.SetPauseMenu(phase == Phase::Menu);
  gameView_.SetResumeHint(phase == Phase::WaitForFinger);
  gameView_.SetResumeCount(CountLeft());
}

void RoundPause::Tick() {
  const bool down = FingerDown();
  const bool runs = RoundRuns() && phase_ == Phase::Playing;
  gameView_.SetPauseButton(runs);
  // A lift is a finger that was down last frame and is up now, so a round running with no finger
  // on the screen does not pause by itself.
  if (runs && fingerWasDown_ && !down && playerSettings_.IsOn("pauseOnLiftSwitch")) Pause();
  fingerWasDown_ = down;
}

void RoundPause::Pause() {
  // The button and the lift both end up here; the phase test keeps a second call from holding the
  // engine again.
  if (phase_ != Phase::Playing || !RoundRuns()) return;
  engine_.sound.Play(sounds::kButton);
  engine_.Hold(true, sounds::kPauseMusic);
  engine_.log.Info("Round paused");
  gameView_.SetPauseButton(false);
  // The level was announced already; over the pause it would only be in the way.
  gameView_.HideLevelBanner();
  SetPhase(Phase::Menu);
}

void RoundPause::Resume() {
  if (phase_ != Phase::Menu) return;
  engine_.sound.Play(sounds::kButton);
  SetPhase(Phase::WaitForFinger);
}

void RoundPause::GiveUp() {
  if (phase_ != Phase::Menu) return;
  engine_.sound.Play(sounds::kButton);
  engine_.log.Info("Round given up");
  // Leaving Menu first closes the pause screen and makes further clicks on its buttons do nothing.
  SetPhase(Phase::Playing);
  // As a game over would, while everything still stands: the scene back for the title
  // (plants gone, the level's full time), then the title, whose music replaces the held one.
  engine_.log.Info("Reset Game");
  gameLevelManager_.ResetGame();
  gameStateManager_.ChangeState(gameStateTitle_);
  engine_.Hold(false);
}

void RoundPause::HeldTick() {
  switch (phase_) {
    case Phase::Playing:
    case Phase::Menu:
      return;
    case Phase::WaitForFinger:
      if (!FingerDown()) return;
      // Cleared before SetPhase, which shows CountLeft at once. A count broken off after 90 frames
      // therefore starts again from the full number.
      countFrames_ = 0;
      SetPhase(Phase::CountDown);
      engine_.sound.Play(sounds::kCountDown);
      return;
    case Phase::CountDown:
      break;
  }
  if (!FingerDown()) {
    // The count only runs with the finger where it will steer from.
    SetPhase(Phase::WaitForFinger);
    return;
  }
  // The number and the sound change only on the frame where the whole second drops, e.g. from 3 to
  // 2 on the 60th frame.
  const int before = CountLeft();
  ++countFrames_;
  const int left = CountLeft();
  if (left == before) return;
  if (left > 0) {
    gameView_.SetResumeCount(left);
    engine_.sound.Play(sounds::kCountDown);
    return;
  }
  engine_.log.Info("Round resumed");
  countFrames_ = 0;
  SetPhase(Phase::Playing);
  // The finger is known to be down here. The value kept from before the pause may be false, and
  // then a lift on the first running frame would go unseen.
  fingerWasDown_ = true;
  engine_.Hold(false);
}

bool ReadSettings(engine::DataReader& reader, RoundPause::Settings& out) {
  const size_t before = reader.Problems().All().size();
  // At least 1, because HeldTick ends the count on the step from 1 to 0.
  reader.ReadInRange("resumeCountDownSeconds", out.resumeCountDownSeconds, 1, 10);
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

}  // namespace quenby
