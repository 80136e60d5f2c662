// A whole game scene on a headless engine, built from a copy of the built data folder
// with the levels replaced by short test levels, so level-manager and state tests run on
// the real collaborators. Preferences live in a temporary folder; analytics, links and
// haptics are recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "flow/GameApp.h"
#include "flow/GameScene.h"
#include "support/DataCopy.h"
#include "support/PointerEvent.h"
#include "support/RecordingPlatform.h"
#include "support/TempFolder.h"

namespace quenby::testing {

// Levels of the test data: index, length in seconds.
//   0 "Meadow"  30 s, one cedar on slot 1 with one shot pattern
//   1 "Hill"     2 s, two plants
//   2 "Storm"    0 s, one plant
//   3 "Coast"    5 s, one plant without shot patterns
inline constexpr int kTestLevelCount = 4;

class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Replaces the first `from` in a file of the data copy, before the scene is built.
  void EditData(const std::string& file, const std::string& from, const std::string& to) {
    data_.Edit(file, from, to);
  }
  // Writes saved values before the scene is built (what an earlier run left).
  void Save(int clearedLevel, int selectLevel);
  // Builds the scene and runs the start-up hooks.
  void StartGame(bool debugPanel = false);
  // Runs frames of 1/60 s game time.
  void RunFrames(int frames);
  // One frame with this input: a finger (pointer 0, the mouse) at a canvas point.
  void Frame(std::vector<engine::InputEvent> input) { engine_->RunFrame(input); }
  void Down(engine::Vec2 at) { Frame({Pointer(engine::InputEventKind::PointerDown, at)}); }
  void MoveTo(engine::Vec2 at) { Frame({Pointer(engine::InputEventKind::PointerMove, at)}); }
  void Up(engine::Vec2 at) { Frame({Pointer(engine::InputEventKind::PointerUp, at)}); }
  // A press and release at the centre of a shown widget, as a player's tap.
  void Tap(const engine::Component& widget);
  // Where the nose is on the canvas (px, y down).
  engine::Vec2 NoseOnScreen() const;
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  GameInstaller& Installer() const { return scene_->Installer(); }
  GameLevelManager& Levels() const { return Installer().gameLevelManager; }
  GameStateManager& States() const { return Installer().gameStateManager; }
  GameInstaller::GameStateInstaller& StateObjects() const { return Installer().gameStateInstaller; }
  GameView& View() const { return scene_->View(); }
  SettingsView& Panel() const { return scene_->Settings(); }
  DebugView& Debug() const { return scene_->Debug(); }
  int SavedCleared() const;
  int SavedSelected() const;
  std::string CurrentStateName() const;

  DataCopy data_;
  TempFolder prefsFolder_;
  RecordingAnalytics analytics_;
  RecordingUrls urls_;
  RecordingHaptics haptics_;
  RecordingApplication application_;
  std::unique_ptr<engine::Log> sdkLog_;
  std::unique_ptr<engine::FilePreferenceStore> prefs_;
  std::unique_ptr<engine::OfflineRewardedVideo> video_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<GameScene> scene_;
};

}  // namespace quenby::testing
