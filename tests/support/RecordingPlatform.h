// Platform services for tests that record what the game asked of them (links opened,
// haptics played, analytics events, quit requests) instead of reaching the device.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace quenby::testing {

struct RecordingUrls : engine::IUrlOpener {
  void Open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

struct RecordingHaptics : engine::IHaptics {
  void Initialize() override { ++initialized; }
  void Play(engine::HapticKind kind) override { played.push_back(kind); }
  int initialized = 0;
  std::vector<engine::HapticKind> played;
};

struct RecordingAnalytics : engine::IAnalytics {
  void CustomEvent(const std::string& name) override { events.push_back(name); }
  std::vector<std::string> events;
};

struct RecordingApplication : engine::IApplication {
  void Quit() override { ++quits; }
  bool QuitRequested() const override { return quits > 0; }
  int quits = 0;
};

}  // namespace quenby::testing
