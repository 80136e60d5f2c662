// What the game needs of the device, behind interfaces: the SDL backend implements them
// for a desktop or phone, the headless backend for tests and scripted runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quenby::engine {

// Typed key-value entries that outlive the process.
class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
};

// Opens links in the system browser. Callers pass only http and https addresses.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

enum class HapticKind { Success, Failure, MediumImpact };

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Initialize() = 0;
  virtual void Play(HapticKind kind) = 0;
};

// Custom analytics events; nothing leaves the device.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void CustomEvent(const std::string& name) = 0;
};

// A rewarded-video SDK: initialised once, shows a video per placement, reports back
// through its events, all delivered on the main thread during a frame.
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

// The application itself: quitting, and the pause/resume of the app going to the
// background and back.
class IApplication {
 public:
  virtual ~IApplication() = default;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
};

struct Platform {
  IPreferenceStore* preferences = nullptr;
  IUrlOpener* urls = nullptr;
  IHaptics* haptics = nullptr;
  IAnalytics* analytics = nullptr;
  IRewardedVideoSdk* rewardedVideo = nullptr;
  IApplication* application = nullptr;
};

}  // namespace quenby::engine
