#include "flow/GameStateWaitForReplay.h"

#include <string>

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "engine/rx/Rx.h"
#include "flow/ButtonClicks.h"
#include "flow/GameStateGameOver.h"
#include "flow/GameStateManager.h"
#include "flow/GameStateReplay.h"
#include "flow/PlayRecords.h"
#include "services/AdManager.h"
#include "ui/GameView.h"

namespace quenby {

GameStateWaitForReplay::GameStateWaitForReplay(
    engine::Engine& engine, const TimeCounter::Settings& timeCounterSettings, GameView& gameView,
    GameStateManager& gameStateManager, GameStateGameOver& gameStateGameOver,
    GameStateReplay& gameStateReplay, AdManager& adManager, const SettingsView::Settings& settings)
    : engine_(engine),
      _timeCounterSettings(timeCounterSettings),
      _gameView(gameView),
      _gameStateManager(gameStateManager),
      _gameStateGameOver(gameStateGameOver),
      _gameStateReplay(gameStateReplay),
      _adManager(adManager),
      _settings(settings) {}

void GameStateWaitForReplay::Initialize() {
  subscriptions_.Add(ThrottledClicks(engine_, *_gameView.skipButton, _settings.buttonIntervalTime)
                         .Subscribe([this](engine::Unit) {
                           engine_.sound.Play(sounds::kNoThanks);
                           GameOver();
                         }));
  subscriptions_.Add(
      ThrottledClicks(engine_, *_gameView.continueButton, _settings.buttonIntervalTime)
          .Subscribe([this](engine::Unit) { RequestContinue(); }));
  _adManager.rewardReplay.Add([this] { Replay(); });
  _adManager.rewardCancel.Add([this] { GameOver(); });
}

void GameStateWaitForReplay::EnterState() {
  if (playRecords != nullptr) {
    playRecords->Sneezed();
    playRecords->Store();
  }
  // The offer waits under a quiet loop of its own; its beeps step it back.
  engine_.sound.PlayMusic(sounds::kWaitingMusic);
  count_ = _timeCounterSettings.countDownTimes;
  // The previous countdown always ended before the state could be entered again; disposing
  // it here keeps that true even if it had not.
  DisposeCountdown();
  _disposable.emplace();
  engine::Disposable tick = engine::Interval(engine_.scheduler, 1.0).Subscribe([this](int64_t) {
    --count_;
    _gameView.SetGameOver(true);
    _gameView.SetCountDown(count_);
    if (count_ <= 0) {
      GameOver();
    } else {
      engine_.sound.Play(sounds::kCountDown);
    }
  });
  _disposable->Set(engine::AddTo(std::move(tick), _gameView.GetNode()));
}

void GameStateWaitForReplay::DisposeCountdown() {
  // GameOver can arrive here from inside the tick handler. The holder is only disposed, and stays
  // in the optional until the next entry replaces it.
  if (_disposable) _disposable->Dispose();
}

void GameStateWaitForReplay::GameOver() {
  DisposeCountdown();
  engine_.sound.StopMusic();
  engine_.sound.Play(sounds::kGameOver);
  engine_.sound.PlayMusicAfter(sounds::kGameOver, sounds::kGameOverMusic);
  _gameView.SetGameOverText();
  _gameStateManager.ChangeState(_gameStateGameOver);
  _gameView.SetContinue(false);
}

void GameStateWaitForReplay::Replay() {
  DisposeCountdown();
  engine_.sound.Play(sounds::kReward);
  _gameStateManager.ChangeState(_gameStateReplay);
}

void GameStateWaitForReplay::RequestContinue() {
  DisposeCountdown();
  // A video brings its own jingle, heard alone; without one the offer keeps its loop.
  const engine::IRewardedVideoSdk* video = engine_.platform.rewardedVideo;
  if (video != nullptr && video->IsRewardedVideoAvailable()) engine_.sound.StopMusic();
  _adManager.ShowRewardVideoAd(
      std::string(AdManager::RewardTypeName(AdManager::RewardType::Replay)));
  // After the show: a video that plays answers the press with its own jingle and keeps
  // every other sound out; without one, this is what the player hears.
  engine_.sound.Play(sounds::kContinue);
}

GameStateWaitForReplay::~GameStateWaitForReplay() {
  subscriptions_.Dispose();
  if (_disposable) _disposable->Dispose();
}

}  // namespace quenby
