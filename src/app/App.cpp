#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessHaptics.h"
#include "engine/backend/headless/HeadlessUrlOpener.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlHaptics.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlPreferenceFolder.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlSoundFileInfo.h"
#include "engine/backend/sdl/SdlUrlOpener.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/data/DataHash.h"
#include "engine/locale/LanguageTag.h"
#include "engine/platform/HapticPatterns.h"
#include "engine/render/GameFiles.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/JsonlAnalytics.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "flow/GameApp.h"
#include "services/SaveDataManager.h"

namespace quenby {

namespace {

// A display frame that comes this late (a debugger stop, a dragged window) is not caught
// up: the game skips the gap instead of racing through it.
constexpr double kMaxCatchUpSeconds = 0.25;
// A headless run without --seconds or a script quit stops this long after the script's
// last event, or after kNoScriptSeconds without a script.
constexpr int64_t kTailMs = 1000;
constexpr int64_t kNoScriptMs = 10000;

int64_t FramesCovering(int64_t ms) { return (ms * 60 + 999) / 1000; }

// Authored data that cannot be played: every problem on standard error and in the log.
void ReportDataProblems(const engine::DataProblems& problems, engine::Log& log) {
  std::fprintf(stderr, "%s", problems.ToString().c_str());
  if (problems.Empty()) std::fprintf(stderr, "the game could not be built from the data\n");
  for (const auto& p : problems.All()) log.Error("{0}", p.ToString());
}

// The device's preferred languages, most wanted first ("fr-CA"): the system's locale
// settings on a desktop, the browser's languages in a page.
std::vector<std::string> SystemLanguages() {
  std::vector<std::string> tags;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return tags;
  for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
    tags.push_back(l->country != nullptr ? std::string(l->language) + "-" + l->country
                                         : std::string(l->language));
  }
  SDL_free(locales);
  return tags;
}

// QUENBY_LANG picks the language of a run as --lang does; a value that names no language
// is left aside with a warning.
std::string LanguageFromEnvironment(engine::Log& log) {
  const char* value = std::getenv("QUENBY_LANG");
  if (value == nullptr || *value == '\0') return "";
  if (engine::NormaliseLanguageTag(value).empty()) {
    log.Warning("QUENBY_LANG=\"{0}\" is not a language tag such as fr or pt-BR; it is ignored",
                value);
    return "";
  }
  return value;
}

}  // namespace

App::App(const AppOptions& options, Script script, AppHost host)
    : options_(options), host_(std::move(host)), script_(std::move(script)) {}

App::~App() {
  // The game's sound lets go of the device before the device closes.
  if (engine_ != nullptr) engine_->sound.Detach();
}

std::unique_ptr<App> App::Create(const AppOptions& given, int& exitCode, AppHost host) {
  const auto started = std::chrono::steady_clock::now();
  AppOptions options = given;
  Script script;
  if (!options.scriptPath.empty()) {
    ScriptParseResult parsed = LoadScript(options.scriptPath);
    if (!parsed.Ok()) {
      for (const std::string& error : parsed.errors) std::fprintf(stderr, "%s\n", error.c_str());
      exitCode = kExitBadArguments;
      return nullptr;
    }
    script = std::move(parsed.script);
    // A recording plays with the seed it was recorded with unless told otherwise.
    if (!options.seedGiven && script.recordedSeed) options.seed = *script.recordedSeed;
  }
  std::unique_ptr<App> app(new App(options, std::move(script), std::move(host)));
  app->hasScript_ = !options.scriptPath.empty();
  app->started_ = started;
  if (!app->Build(exitCode)) return nullptr;
  return app;
}

bool App::Build(int& exitCode) {
  const bool headless = options_.headless;
  std::error_code ec;
  if (!std::filesystem::is_directory(options_.dataDir, ec)) {
    std::fprintf(stderr, "--data: '%s' is not a folder\n", options_.dataDir.c_str());
    exitCode = kExitBadArguments;
    return false;
  }

  engine_ = std::make_unique<engine::Engine>(engine::Platform{}, options_.seed);
  engine::Log& log = engine_->log;
  if (!host_.everyLineOnStandardError) log.SetStandardErrorLevel(engine::LogLevel::Warning);
  if (!options_.logPath.empty() && !log.OpenFile(options_.logPath)) {
    std::fprintf(stderr, "--log: cannot open '%s' for writing\n", options_.logPath.c_str());
    exitCode = kExitBadArguments;
    return false;
  }

  const Script& played = script_.GetScript();
  const std::string& recordedData = played.recordedData;
  std::string dataHash;
  if (!options_.recordPath.empty() || !recordedData.empty()) {
    dataHash = engine::DataHash(options_.dataDir);
    if (!recordedData.empty() && recordedData != dataHash) {
      log.Warning("The script was recorded on data {0}; this data is {1}, so the run may differ",
                  recordedData, dataHash);
    }
    if (!options_.recordPath.empty()) {
      recorder_ = std::make_unique<InputRecorder>();
      std::string error;
      if (!recorder_->Open(options_.recordPath, options_.seed, dataHash, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        exitCode = kExitBadArguments;
        return false;
      }
    }
  }

  if (recorder_ != nullptr || !played.recordedStates.empty()) {
    const bool sameSeed =
        !options_.seedGiven || !played.recordedSeed || options_.seed == *played.recordedSeed;
    const bool sameData = recordedData.empty() || recordedData == dataHash;
    stateCheck_ = std::make_unique<StateCheck>(played.recordedStates, sameSeed && sameData,
                                               recorder_ != nullptr);
  }

  std::string prefsDir = options_.prefsDir;
  if (prefsDir.empty()) {
    std::string error;
    prefsDir = engine::SdlPreferenceFolder(error);
    if (prefsDir.empty()) {
      std::fprintf(stderr, "%s; name one with --prefs DIR\n", error.c_str());
      exitCode = kExitBadArguments;
      return false;
    }
  }

  std::string error;
  window_ = engine::SdlWindow::Create(headless, "Quenby", log, error);
  if (window_ == nullptr) {
    std::fprintf(stderr, "%s\n", error.c_str());
    log.Error("{0}", error);
    exitCode = kExitBadArguments;
    return false;
  }
  // A hidden headless window has nothing to show it on.
  if (!headless) window_->SetIcon(options_.dataDir + "/" + engine::kWindowIconFile);
  renderer_ = std::make_unique<engine::SdlRenderer>(window_->Renderer(), options_.dataDir, log);
  dataArrived_ = !host_.dataArrivesLater;
  // Headless, nobody waits for a first frame: every picture is loaded before the run.
  if (headless && options_.picturesUsedPath.empty()) renderer_->LoadAllPictures();
  input_ = std::make_unique<engine::SdlInput>();

  // The engine owns the log, so the services that write to it are made after it and
  // handed over before anything runs.
  preferences_ = std::make_unique<engine::FilePreferenceStore>(prefsDir, log);
  // Two games on one folder: the furthest level cleared in either stays cleared.
  preferences_->KeepHighest(
      std::string(SaveDataManager::KeyText(SaveDataManager::SaveKey::ClearedLevel)));
  analytics_ = std::make_unique<engine::JsonlAnalytics>(prefsDir);
  preferences_->written = host_.preferencesWritten;
  if (host_.preferencesShared) preferences_->KeepChangesUntilSynced();
  analytics_->written = host_.preferencesWritten;
  video_ = std::make_unique<engine::OfflineRewardedVideo>(log);
  engine::DataProblems problems;
  engine::HapticPatterns hapticPatterns;
  if (!engine::LoadHapticPatterns(options_.dataDir, hapticPatterns, problems)) {
    ReportDataProblems(problems, log);
    exitCode = kExitBadData;
    return false;
  }
  if (headless) {
    urls_ = std::make_unique<engine::HeadlessUrlOpener>(log);
    haptics_ = std::make_unique<engine::HeadlessHaptics>(log);
  } else {
    urls_ = std::make_unique<engine::SdlUrlOpener>(log);
    haptics_ = std::make_unique<engine::SdlHaptics>(log, hapticPatterns);
  }
  application_ = std::make_unique<ApplicationControl>(log, host_.quitEndsRun);
  engine_->platform = {preferences_.get(), urls_.get(),  haptics_.get(),
                       analytics_.get(),   video_.get(), application_.get()};
  engine_->textureSize = [this](const std::string& path) { return renderer_->TextureSize(path); };
  engine_->ui.measureText = [this](const std::string& text, float sizePx) {
    return renderer_->MeasureText(text, sizePx);
  };
  engine_->ui.measureRun = [this](const engine::TextRun& run) {
    renderer_->PreferFont(engine_->ui.preferredFont);
    return renderer_->MeasureRun(run);
  };
  if (!headless) {
    // Typing (and a phone's on-screen keyboard) only while a text field has the focus.
    SDL_StopTextInput();
    engine_->ui.textInputWanted = [](bool wanted) {
      if (wanted) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    };
  }
  engine_->SetCanvasSize(window_->CanvasSize());
  video_->Attach(*engine_);

  GameOptions gameOptions{options_.dataDir, options_.debugPanel, options_.language,
                          SystemLanguages(), FileDecoders{engine::ReadSoundFileInfo}};
  if (gameOptions.language.empty()) gameOptions.language = LanguageFromEnvironment(log);
  gameOptions.soundsArriveLater = host_.dataArrivesLater;
  game_ = GameApp::Create(*engine_, gameOptions, problems);
  if (game_ == nullptr) {
    ReportDataProblems(problems, log);
    exitCode = kExitBadData;
    return false;
  }
  window_->LimitCanvas(game_->FieldSize());
  engine_->SetCanvasSize(window_->CanvasSize());
  const engine::SdlWindow::Bars bars = window_->BarsBesideField();
  input_->SetBars(bars.leftRight, bars.topBottom);
  // Opened last, right before the first frame, so a recording of the output starts with
  // the game; headless runs play through SDL's dummy driver unless the caller chose one.
  audio_ = engine::SdlAudio::Open(engine_->sound.Catalog().mixer, log);
  // Sound files still on their way are loaded when they arrive (DataArrived), and music
  // asked for before then plays from there.
  engine_->sound.Attach(audio_.get(), options_.dataDir, dataArrived_);
  engine_->Start();

  if (options_.seconds) {
    stopFrame_ = static_cast<int64_t>(std::ceil(*options_.seconds * 60.0 - 1e-9));
  } else if (headless && !script_.GetScript().HasQuit()) {
    stopFrame_ =
        FramesCovering(hasScript_ ? script_.GetScript().LastTimeMs() + kTailMs : kNoScriptMs);
  }
  lastCounter_ = SDL_GetPerformanceCounter();
  // fopen accepts /dev/full or a full disk; only the first lines tell.
  if (!log.WriteError().empty()) {
    std::fprintf(stderr, "--log: cannot write to '%s': %s\n", options_.logPath.c_str(),
                 log.WriteError().c_str());
    exitCode = kExitBadArguments;
    return false;
  }
  return true;
}

int App::ExitCode() const {
  if (exitCode_ == kExitOk && !engine_->log.WriteError().empty()) {
    std::fprintf(stderr, "--log: the log '%s' stopped taking lines: %s\n", options_.logPath.c_str(),
                 engine_->log.WriteError().c_str());
    return kExitScriptFailed;
  }
  return exitCode_;
}

bool App::ShouldStop() const {
  return scriptQuit_ || windowClosed_ || application_->QuitRequested() ||
         (stopFrame_ >= 0 && frame_ >= stopFrame_);
}

void App::Draw() {
  renderer_->PreferFont(engine_->ui.preferredFont);
  drawList_.Clear();
  engine_->Render(drawList_);
  renderer_->Draw(drawList_);
}

std::string App::StateJson() const { return game_->DumpState().dump(2); }

void App::SetSafeArea(const engine::EdgeInsets& fractions) {
  safeArea_ = fractions;
  ApplySafeArea();
}

void App::ApplySafeArea() {
  // The canvas keeps the window's shape, so a fraction of the window is the same fraction
  // of the canvas.
  const engine::Vec2 canvas = window_->CanvasSize();
  engine_->ui.SetSafeInsets({safeArea_.left * canvas.x, safeArea_.top * canvas.y,
                             safeArea_.right * canvas.x, safeArea_.bottom * canvas.y});
}

void App::DrawFrame() {
  Draw();
  window_->Present();
}

void App::WriteDump(const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << StateJson() << '\n';
  file.close();
  if (!file) {
    engine_->log.Error("Dump {0} failed: cannot write the file", path);
    exitCode_ = kExitScriptFailed;
  }
}

void App::ReportDesync() {
  if (stateCheck_ == nullptr || !stateCheck_->Failed() || desyncReported_) return;
  desyncReported_ = true;
  // The run plays on, so its log shows what the other game did; its status says it failed.
  std::fprintf(stderr, "%s: %s\n", options_.scriptPath.c_str(), stateCheck_->Failure().c_str());
  exitCode_ = kExitScriptFailed;
}

void App::GameFrame() {
  // Both lists are members, kept from frame to frame, so a frame allocates nothing.
  FrameActions& actions = actions_;
  script_.Collect(frame_, *engine_, actions);
  std::vector<engine::InputEvent>& input = frameInput_;
  input.insert(input.end(), actions.input.begin(), actions.input.end());
  for (AdCommand ad : actions.ads) {
    switch (ad) {
      case AdCommand::Available:
        video_->SetAvailable(true);
        break;
      case AdCommand::Unavailable:
        video_->SetAvailable(false);
        break;
      case AdCommand::Reward:
        video_->ForceReward();
        break;
      case AdCommand::Close:
        video_->ForceClose();
        break;
      case AdCommand::Fail:
        video_->ForceFail();
        break;
    }
  }
  if (recorder_ != nullptr) recorder_->Record(frame_, input, actions.ads);
  engine_->RunFrame(input);
  input.clear();
  ++frame_;
  if (stateCheck_ != nullptr) {
    const auto state = stateCheck_->AfterFrame(frame_, *engine_, game_->NosePosition());
    if (state && recorder_ != nullptr) recorder_->State(frame_, *state);
    ReportDesync();
  }
  if (!actions.screenshots.empty()) {
    // Read back before presenting: after SDL_RenderPresent the back buffer is undefined.
    Draw();
    for (const std::string& path : actions.screenshots) {
      if (!window_->SaveScreenshot(path)) exitCode_ = kExitScriptFailed;
    }
    if (options_.headless) window_->Present();
  }
  for (const std::string& path : actions.dumps) WriteDump(path);
  if (actions.quit) scriptQuit_ = true;
  if (!actions.error.empty()) {
    std::fprintf(stderr, "%s, %s; the run stops here\n", options_.scriptPath.c_str(),
                 actions.error.c_str());
    engine_->log.Error("Script stopped: {0}", actions.error);
    exitCode_ = kExitScriptFailed;
    scriptQuit_ = true;
  }
}

bool App::Frame() {
  const bool running = RunFrames();
  if (!running && !endLogged_) {
    endLogged_ = true;
    if (frameTimes_.Shown() > 1) {
      engine_->log.Info(
          "Frames shown: {0}, {1:.1f} ms apart at the median, {2:.1f} ms at the 99th "
          "percentile; drawn in {3:.1f} ms at the median, {4:.1f} ms at the 99th percentile",
          frameTimes_.Shown(), frameTimes_.IntervalAt(0.5), frameTimes_.IntervalAt(0.99),
          frameTimes_.DrawAt(0.5), frameTimes_.DrawAt(0.99));
    }
    engine_->log.Info("Run ended after {0} frames ({1} ms)", frame_, frame_ * 1000 / 60);
    const auto endState =
        stateCheck_ != nullptr ? stateCheck_->AtEnd(frame_, *engine_) : std::nullopt;
    ReportDesync();
    if (!WritePicturesUsed()) exitCode_ = kExitScriptFailed;
    if (recorder_ != nullptr && !recorder_->Finish(frame_, endState)) {
      std::fprintf(stderr, "--record: '%s' could not be written in full\n",
                   options_.recordPath.c_str());
      exitCode_ = kExitScriptFailed;
    }
  }
  return running;
}

bool App::RunFrames() {
  if (ShouldStop()) return false;
  if (options_.headless) {
    // Ctrl-C reaches SDL as a quit event; headless runs read no other events.
    if (SDL_QuitRequested()) windowClosed_ = true;
    GameFrame();
    return !ShouldStop();
  }

  SDL_Event event;
  bool pauseChanged = false;
  bool redraw = false;
  while (SDL_PollEvent(&event)) {
    const auto outcome = input_->Translate(event, window_->CanvasSize(), heldInput_);
    if (outcome.quit) windowClosed_ = true;
    pauseChanged = pauseChanged || outcome.pauseChanged;
    if (outcome.redraw) redraw = true;
    if (outcome.canvasChanged) {
      if (window_->UpdateCanvasSize()) {
        engine_->SetCanvasSize(window_->CanvasSize());
        ApplySafeArea();
      }
      // The canvas may stay as it is while the bars beside it come or go.
      const engine::SdlWindow::Bars bars = window_->BarsBesideField();
      input_->SetBars(bars.leftRight, bars.topBottom);
    }
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  const double elapsed =
      static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  // The time away (a hidden tab gets no frames at all) is not played after the return:
  // the round goes on from the moment it stopped.
  if (!pauseChanged) accumulator_ += std::min(elapsed, kMaxCatchUpSeconds);
  int frames = 0;
  while (accumulator_ >= engine::kFrameSeconds && !ShouldStop()) {
    accumulator_ -= engine::kFrameSeconds;
    // The held input becomes this frame's; the emptied list of the frame before holds
    // what arrives next.
    frameInput_.swap(heldInput_);
    GameFrame();
    ++frames;
  }
  if (input_->Minimised()) {
    // Nothing to show and the game clock is stopped: sleep instead of spinning.
    if (!host_.displayPaced) SDL_Delay(16);
  } else if (frames > 0 || redraw || frameTimes_.Shown() == 0) {
    // Shown only when there is something new to show: a game frame, or a window whose
    // picture was lost. Where the display has vsync (or the browser calls each frame),
    // presenting waits for it and so sets the pace; drawing the same frame again would
    // only cost the time.
    ShowFrame();
  }
  if (frames == 0 && !host_.displayPaced) {
    // Nothing was due: sleep until the next game frame is, rather than spinning.
    const double wait = (engine::kFrameSeconds - accumulator_) * 1000.0;
    SDL_Delay(static_cast<Uint32>(std::clamp(wait - 1.0, 1.0, 15.0)));
  }
  return !ShouldStop();
}

float App::WidestCanvasAspect() const {
  return engine::CanvasSizeForWindow(1 << 20, 1, game_->FieldSize()).x /
         engine::kReferenceCanvasHeight;
}

void App::DataArrived(bool complete) {
  if (dataArrived_) return;
  dataArrived_ = complete;
  engine_->log.Info(complete ? "The rest of the data has arrived" : "More of the data has arrived");
  renderer_->DataFolderGrew();
  if (options_.picturesUsedPath.empty()) renderer_->LoadAllPictures();
  engine_->sound.LoadArrived(options_.dataDir, complete);
}

bool App::WritePicturesUsed() const {
  if (options_.picturesUsedPath.empty()) return true;
  std::ofstream file(options_.picturesUsedPath, std::ios::binary | std::ios::trunc);
  for (const std::string& path : renderer_->PicturesLoaded()) file << path << '\n';
  file.close();
  if (!file) {
    std::fprintf(stderr, "--pictures-used: cannot write '%s'\n", options_.picturesUsedPath.c_str());
    return false;
  }
  return true;
}

void App::ShowFrame() {
  const uint64_t start = SDL_GetPerformanceCounter();
  Draw();
  window_->Present();
  const uint64_t end = SDL_GetPerformanceCounter();
  const double msPerCount = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  frameTimes_.Add(static_cast<double>(end - lastShown_) * msPerCount,
                  static_cast<double>(end - start) * msPerCount);
  lastShown_ = end;
  if (frameTimes_.Shown() == 1) {
    const auto sinceStart = std::chrono::steady_clock::now() - started_;
    engine_->log.Info("First frame shown {0} ms after the start",
                      std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
    // The first frame loaded what it shows; the rest (the video's full-screen pictures,
    // the sneeze) now, on the title screen, rather than when play first needs them.
    if (dataArrived_ && options_.picturesUsedPath.empty()) renderer_->LoadAllPictures();
  }
}

}  // namespace quenby
