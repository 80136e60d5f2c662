// The one service between the game and the rewarded-video SDK: it starts the SDK once,
// shows the continue video, turns the SDK's events into log lines and into the game's
// two callbacks (rewardReplay: the video paid out; rewardCancel: it failed to show).
// It also quits the app when escape (the phone's back key) is released, in every state,
// and passes the app's pause and resume on to the SDK.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "services/MulticastCallback.h"

namespace quenby {

namespace engine {
class Engine;
}

class AdManager : public engine::Behaviour {
 public:
  // Placements are named by their enumerator's name: the continue video is "Replay".
  enum class RewardType { None, Replay };

  // The SDK application keys, one per phone platform (8 hexadecimal digits each).
  struct Config {
    std::string iOSAppKey;
    std::string AndroidAppKey;
  };

  // Pause and resume reach the SDK from construction on.
  AdManager(engine::Engine& engine, const Config& config);
  ~AdManager() override;
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  // The placement name of a reward: RewardType::Replay -> "Replay".
  static std::string_view RewardTypeName(RewardType type);

  // Hooks the SDK's events, then initialises it for rewarded video with AndroidAppKey and
  // validates the integration. Only the first call does anything.
  void Initialize();
  // Asks the SDK to show a video for the placement ("Replay") if one is ready.
  void ShowRewardVideoAd(const std::string& placement);

  // The SDK's rewarded-video events: each logs what happened; a reward for "Replay"
  // calls rewardReplay, a failed show calls rewardCancel.
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placementName);
  void RewardedVideoAdShowFailedEvent(const std::string& errorText);

  // Every frame: escape released this frame quits the app.
  void Update(float deltaSeconds) override;

  bool isAdInit = false;
  MulticastCallback rewardReplay;
  MulticastCallback rewardCancel;
  std::string appKey;

 private:
  engine::Engine& engine_;
  Config config_;
  // Expires with this service; listeners held by the engine and the SDK check it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quenby
