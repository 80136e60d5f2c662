// One run of the game: wires the log, the platform services, the engine and the game
// from the command line, then runs frame by frame. Frame() runs one frame and returns,
// so a plain loop on the desktop or a browser's animation-frame callback can drive it.
//
// In a window, game frames run at a fixed 60 Hz of game time from a real-time
// accumulator and every display frame is drawn. Headless, frames run as fast as
// possible and are drawn only when the script takes a screenshot.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppHost.h"
#include "app/ApplicationControl.h"
#include "app/CommandLine.h"
#include "app/FrameTimes.h"
#include "app/InputRecorder.h"
#include "app/ScriptPlayer.h"
#include "app/StateCheck.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EdgeInsets.h"

namespace quenby {

// Exit status of the executable, for shells and the scenario tests.
enum ExitCode : int { kExitOk = 0, kExitBadData = 1, kExitBadArguments = 2, kExitScriptFailed = 3 };

namespace engine {
class Engine;
class FilePreferenceStore;
class JsonlAnalytics;
class OfflineRewardedVideo;
class IUrlOpener;
class IHaptics;
class SdlWindow;
class SdlRenderer;
class SdlInput;
class SdlAudio;
}  // namespace engine
class GameApp;

class App {
 public:
  // Builds the run; nullptr with `exitCode` set (and the reason on stderr) when it cannot
  // start: bad arguments or script (2), bad data (1).
  static std::unique_ptr<App> Create(const AppOptions& options, int& exitCode, AppHost host = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs one frame (or, in a window, the game frames due by now); false once the run is
  // over, after logging "Run ended after <frames> frames (<ms> ms)".
  bool Frame();
  // Status to exit with once Frame() returned false.
  // Also non-zero (kExitScriptFailed) when the log file stopped taking lines mid-run.
  int ExitCode() const;

  // The state snapshot a script's dump writes, as indented JSON text.
  std::string StateJson() const;
  // The preference store of the run (a page syncs it with the other tabs' copies).
  engine::FilePreferenceStore& Preferences() { return *preferences_; }
  // The screen's covered edges (notch, rounded corners, home bar) as fractions of the
  // window's width (left, right) and height (top, bottom); the UI keeps its edge-pinned
  // widgets clear of them on any canvas size.
  void SetSafeArea(const engine::EdgeInsets& fractions);
  // For measuring a run from inside (the frame benchmark, the allocation test): the
  // current frame drawn and presented as a window shows it, and the engine it runs on.
  void DrawFrame();
  engine::Engine& GetEngine() { return *engine_; }
  // More of the data folder has arrived (AppHost::dataArrivesLater), all of it when
  // `complete`: loads the sounds and pictures that are there now, and draws texts in fonts
  // that have come.
  void DataArrived(bool complete);
  // Width over height of the widest canvas the game shows (its field): a window wider than
  // that shows bars beside it, e.g. 980 / 1280.
  float WidestCanvasAspect() const;

 private:
  App(const AppOptions& options, Script script, AppHost host);
  bool Build(int& exitCode);
  bool RunFrames();
  // One game frame on frameInput_ (the window's input, empty headless) and the script's.
  void GameFrame();
  void Draw();
  // Draws, presents and counts a frame of the window.
  void ShowFrame();
  void WriteDump(const std::string& path);
  // The first desync from a played recording of the same data and seed: on standard error,
  // and the run's status.
  void ReportDesync();
  void ApplySafeArea();
  bool ShouldStop() const;
  // Writes --pictures-used; false (with the reason on stderr) when it cannot.
  bool WritePicturesUsed() const;

  AppOptions options_;
  AppHost host_;
  engine::EdgeInsets safeArea_;  // fractions of the window, see SetSafeArea
  ScriptPlayer script_;
  bool hasScript_ = false;
  std::unique_ptr<engine::SdlWindow> window_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<engine::SdlInput> input_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::FilePreferenceStore> preferences_;
  std::unique_ptr<engine::JsonlAnalytics> analytics_;
  std::unique_ptr<engine::OfflineRewardedVideo> video_;
  std::unique_ptr<engine::IUrlOpener> urls_;
  std::unique_ptr<engine::IHaptics> haptics_;
  std::unique_ptr<ApplicationControl> application_;
  std::unique_ptr<engine::SdlAudio> audio_;
  std::unique_ptr<GameApp> game_;
  std::unique_ptr<InputRecorder> recorder_;  // --record only
  // Recorded runs and played recordings that hold fingerprints of the simulated state.
  std::unique_ptr<StateCheck> stateCheck_;

  engine::DrawList drawList_;
  int64_t frame_ = 0;       // game frames run so far (the script's clock)
  int64_t stopFrame_ = -1;  // run ends when frame_ reaches it (-1: no limit)
  bool scriptQuit_ = false;
  bool windowClosed_ = false;
  bool endLogged_ = false;
  bool desyncReported_ = false;
  bool dataArrived_ = true;   // false until DataArrived() where the data arrives later
  uint64_t lastCounter_ = 0;  // real-time pacing in a window
  double accumulator_ = 0;
  std::vector<engine::InputEvent> heldInput_;      // window input waiting for the next frame
  std::vector<engine::InputEvent> frameInput_;     // this frame's input
  FrameActions actions_;                           // this frame's script actions
  FrameTimes frameTimes_;                          // the window's shown frames
  uint64_t lastShown_ = 0;                         // performance counter at the last present
  std::chrono::steady_clock::time_point started_;  // when Create was called
  int exitCode_ = kExitOk;
};

}  // namespace quenby
