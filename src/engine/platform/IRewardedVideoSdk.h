// A rewarded-video SDK: initialised once, shows a video per placement, reports back
// through its events, all delivered on the main thread during a frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quenby::engine {

class IRewardedVideoSdk {
 public:
  struct Events {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(bool available)> availabilityChanged;
    std::function<void()> started;
    std::function<void()> ended;
    std::function<void(const std::string& placementName)> rewarded;
    std::function<void(const std::string& errorText)> showFailed;
  };
  virtual ~IRewardedVideoSdk() = default;
  virtual void SetEvents(Events events) = 0;
  virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placementName) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace quenby::engine
