/*
 * Connects the platform's rewarded-video SDK to the game and quits the application on the escape
 * key. Initialize hooks up the events and starts the SDK, ShowRewardVideoAd requests a video, and
 * the outcome comes back through the handlers as rewardReplay or rewardCancel. Callbacks handed
 * out here may outlive this object, so each holds a weak pointer taken from alive_ and does
 * nothing once it has expired. The SDK pointer may be null, and each use checks for that.
 */
#include "services/AdManager.h"

#include "engine/Engine.h"

namespace quenby {

namespace {
// The only ad unit the game uses.
const char* const kRewardedVideoAdUnit = "rewardedVideo";
}  // namespace

AdManager::AdManager(engine::Engine& engine, const Config& config)
    : engine_(engine), config_(config) {
  // The back key quits in every state, a paused round's too.
  runsWhileHeld = true;
  // The engine keeps its listeners for its whole life; this one checks that the service
  // still exists before it reaches the SDK.
  std::weak_ptr<bool> alive = alive_;
  // Captures the engine instead of `this`, so the SDK pointer is looked up afresh at each pause or
  // resume.
  engine_.OnApplicationPause([alive, &engine](bool paused) {
    if (alive.expired() || engine.platform.rewardedVideo == nullptr) return;
    engine.platform.rewardedVideo->OnApplicationPause(paused);
  });
}

AdManager::~AdManager() = default;

// These names double as placement names: the reward handler compares the SDK's placement with
// them.
std::string_view AdManager::RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::None:
      return "None";
    case RewardType::Replay:
      return "Replay";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "None";
}

void AdManager::Initialize() {
  // The flag is set even without an SDK, so a second call neither registers the handlers again nor
  // repeats the warning.
  if (isAdInit) return;
  engine::IRewardedVideoSdk* sdk = engine_.platform.rewardedVideo;
  if (sdk != nullptr) {
    // The SDK belongs to the platform and may outlive the scene: every handler first
    // checks that this service is still there.
    std::weak_ptr<bool> alive = alive_;
    engine::IRewardedVideoSdk::Events events;
    events.opened = [this, alive] {
      if (!alive.expired()) RewardedVideoAdOpenedEvent();
    };
    events.closed = [this, alive] {
      if (!alive.expired()) RewardedVideoAdClosedEvent();
    };
    events.availabilityChanged = [this, alive](bool available) {
      if (!alive.expired()) RewardedVideoAvailabilityChangedEvent(available);
    };
    events.started = [this, alive] {
      if (!alive.expired()) RewardedVideoAdStartedEvent();
    };
    events.ended = [this, alive] {
      if (!alive.expired()) RewardedVideoAdEndedEvent();
    };
    events.rewarded = [this, alive](const std::string& placement) {
      if (!alive.expired()) RewardedVideoAdRewardedEvent(placement);
    };
    events.showFailed = [this, alive](const std::string& error) {
      if (!alive.expired()) RewardedVideoAdShowFailedEvent(error);
    };
    // The handlers go in before Init, so an event raised during start-up already finds them.
    sdk->SetEvents(std::move(events));
  }
  isAdInit = true;
  appKey = config_.AndroidAppKey;
  engine_.log.Info("Rewarded video SDK init finished");
  if (sdk == nullptr) {
    engine_.log.Warning("No rewarded-video SDK: continue videos are never available");
    return;
  }
  sdk->Init(appKey, {kRewardedVideoAdUnit});
  sdk->ValidateIntegration();
}

// Without an SDK or a ready video this returns silently and invokes neither reward event. For a
// replay, the placement has to be the text RewardTypeName gives for Replay.
void AdManager::ShowRewardVideoAd(const std::string& placement) {
  engine::IRewardedVideoSdk* sdk = engine_.platform.rewardedVideo;
  if (sdk == nullptr || !sdk->IsRewardedVideoAvailable()) return;
  sdk->ShowRewardedVideo(placement);
}

void AdManager::RewardedVideoAdOpenedEvent() {
  engine_.log.Info("Call RewardedVideoAdOpenedEvent");
}

// Closing grants and cancels nothing; the reward hangs on the rewarded event alone.
void AdManager::RewardedVideoAdClosedEvent() {
  engine_.log.Info("Call RewardedVideoAdClosedEvent");
}

void AdManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  engine_.log.Info("Call RewardedVideoAvailabilityChangedEvent : {0}",
                   engine::Log::BoolText(available));
}

void AdManager::RewardedVideoAdStartedEvent() {}

void AdManager::RewardedVideoAdEndedEvent() { engine_.log.Info("Call RewardedVideoAdEndedEvent"); }

void AdManager::RewardedVideoAdRewardedEvent(const std::string& placementName) {
  engine_.log.Info("Movie Finished : {0}", placementName);
  // The match is exact: "Replay" invokes the reward, while "replay" or "None" is only logged.
  if (placementName == RewardTypeName(RewardType::Replay)) {
    rewardReplay.Invoke();
    engine_.log.Info("Replay");
  }
}

// Invokes the cancel event for every failed show, since the error text carries no separate
// placement to test.
void AdManager::RewardedVideoAdShowFailedEvent(const std::string& errorText) {
  engine_.log.Info("Call RewardedVideoAdShowFailedEvent : {0}", errorText);
  rewardCancel.Invoke();
  engine_.log.Info("Cancel");
}

void AdManager::Update(float deltaSeconds) {
  (void)deltaSeconds;
  // Acts on the key's release, so holding it down does not ask to quit on every frame.
  if (!engine_.KeyReleasedThisFrame(engine::kKeyEscape)) return;
  if (engine_.platform.application != nullptr) engine_.platform.application->Quit();
}

}  // namespace quenby
