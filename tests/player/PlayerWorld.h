// A whole game on a real engine with recording platform fakes, for the nose's tests:
// built from the authored data (optionally patched), driven frame by frame with finger
// events, and looked into through the scene (nose, face, trail, camera) and the log.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "flow/GameApp.h"
#include "support/DataCopy.h"
#include "support/RecordingPlatform.h"

namespace quenby {
class PlayerFacade;
class PlayerFaceFacade;
}  // namespace quenby

namespace quenby::testing {

// A rewarded-video service that never has a video: the continue offer simply waits.
struct NoVideos : engine::IRewardedVideoSdk {
  void SetEvents(Events) override {}
  void Init(const std::string&, const std::vector<std::string>&) override {}
  bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo(const std::string&) override {}
  void ValidateIntegration() override {}
  void OnApplicationPause(bool) override {}
};

class PlayerWorld {
 public:
  // May change data/settings.json and data/levels.json before the game reads them.
  using Patch = std::function<void(nlohmann::json& settings, nlohmann::json& levels)>;
  explicit PlayerWorld(const Patch& patch = {});
  ~PlayerWorld();

  // One frame of 1/60 s with these events.
  void Frame(const std::vector<engine::InputEvent>& events = {});
  void Frames(int count);
  // Runs frames until the log has a line containing text (at most maxFrames); true if found.
  bool RunUntilLog(std::string_view text, int maxFrames);

  // Finger events in canvas pixels.
  static engine::InputEvent Down(engine::Vec2 at);
  static engine::InputEvent Move(engine::Vec2 at);
  static engine::InputEvent Up(engine::Vec2 at);
  // Screen point of a world point.
  engine::Vec2 ToScreen(engine::Vec3 world) const;
  // Presses and releases on the named widget (through the same input path as a finger).
  void Click(const std::string& widget);

  PlayerFacade& Nose() const;
  PlayerFaceFacade& Face() const;
  engine::Node& NoseNode() const;
  engine::Node& FaceNode() const;
  engine::Node& Camera() const;
  nlohmann::json Dump() const { return app->DumpState(); }

  // Log lines containing text, and the index of the first one at or after `from`.
  size_t CountLog(std::string_view text) const;
  std::ptrdiff_t FindLog(std::string_view text, size_t from = 0) const;
  std::string LogText() const;

  const nlohmann::json& Settings() const { return settings_; }

  RecordingHaptics haptics;
  RecordingUrls urls;
  engine::MemoryPreferenceStore prefs;
  RecordingAnalytics analytics;
  NoVideos videos;
  RecordingApplication application;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<GameApp> app;

 private:
  DataCopy data_;
  nlohmann::json settings_;
};

}  // namespace quenby::testing
