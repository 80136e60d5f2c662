#include "autoplay/Round.h"

#include <algorithm>
#include <cmath>

#include "app/ApplicationControl.h"
#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessHaptics.h"
#include "engine/backend/headless/HeadlessUrlOpener.h"
#include "engine/physics/CircleCollider.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "engine/ui/Selectable.h"
#include "flow/GameApp.h"
#include "flow/GameLevelReader.h"
#include "flow/GameScene.h"
#include "player/PlayerContext.h"
#include "player/PlayerFacade.h"

namespace quenby::autoplay {

std::unique_ptr<Round> Round::Create(const Options& options, std::string& error) {
  engine::DataProblems problems;
  const auto levels = LoadGameLevels(options.dataDir + "/levels.json", problems);
  if (!problems.Empty()) {
    error = problems.ToString();
    return nullptr;
  }
  std::unique_ptr<Round> round(new Round());
  // Built in the order the game's own headless run builds itself, so the random source
  // and every start-up hook see the same things.
  round->engine_ = std::make_unique<engine::Engine>(engine::Platform{}, options.seed);
  engine::Log& log = round->engine_->log;
  log.OpenFile("/dev/null");
  log.AddSink([r = round.get()](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) r->complaints_.emplace_back(line);
  });
  round->preferences_ = std::make_unique<engine::MemoryPreferenceStore>();
  const int count = static_cast<int>(levels.size());
  round->preferences_->SetInt("ClearedLevel", count);
  round->preferences_->SetInt("SelectLevel", count);
  round->video_ = std::make_unique<engine::OfflineRewardedVideo>(log);
  round->urls_ = std::make_unique<engine::HeadlessUrlOpener>(log);
  round->haptics_ = std::make_unique<engine::HeadlessHaptics>(log);
  round->application_ = std::make_unique<ApplicationControl>(log);
  round->engine_->platform = {round->preferences_.get(), round->urls_.get(),
                              round->haptics_.get(),     nullptr,
                              round->video_.get(),       round->application_.get()};
  round->engine_->SetCanvasSize({engine::kReferenceCanvasWidth, engine::kReferenceCanvasHeight});
  round->video_->Attach(*round->engine_);
  round->game_ = GameApp::Create(*round->engine_, GameOptions{options.dataDir, false}, problems);
  if (round->game_ == nullptr) {
    error = problems.ToString();
    return nullptr;
  }
  round->engine_->Start();
  round->script_ = std::make_unique<ScriptPlayer>(Script{});
  return round;
}

Round::~Round() {
  // The game refers to the engine and the services; it goes first.
  game_.reset();
  engine_.reset();
}

int64_t Round::NowMs() const { return frame_ * 1000 / 60; }

void Round::Post(ScriptEvent event) {
  event.timeMs = NowMs();
  events_.push_back(event);
  script_->Append(events_.back());
}

void Round::Down(engine::Vec2 canvas) {
  ScriptEvent e;
  e.verb = ScriptVerb::Down;
  e.position = canvas;
  Post(e);
}

void Round::Move(engine::Vec2 canvas) {
  ScriptEvent e;
  e.verb = ScriptVerb::Move;
  e.position = canvas;
  Post(e);
}

void Round::Up() {
  ScriptEvent e;
  e.verb = ScriptVerb::Up;
  Post(e);
}

void Round::Click(const std::string& widget) {
  ScriptEvent e;
  e.verb = ScriptVerb::Click;
  e.name = widget;
  Post(e);
}

void Round::Step() {
  const FrameActions actions = script_->Collect(frame_, *engine_);
  engine_->RunFrame(actions.input);
  ++frame_;
}

std::string_view Round::GameState() const {
  const IState* state = game_->Scene().Installer().gameStateManager.CurrentState();
  return state != nullptr ? state->Name() : std::string_view("NULL");
}

bool Round::NoseDead() const {
  const PlayerFacade* nose = game_->Scene().Installer().playerSpawnManager.Facade();
  return nose != nullptr && nose->IsDead();
}

engine::Vec2 Round::Nose() const {
  const PlayerFacade* nose = game_->Scene().Installer().playerSpawnManager.Facade();
  return nose != nullptr ? engine::ToVec2(nose->GetNode().WorldPosition()) : engine::Vec2{};
}

float Round::NoseRadius() const {
  const PlayerFacade* nose = game_->Scene().Installer().playerSpawnManager.Facade();
  const auto* collider =
      nose != nullptr ? nose->GetNode().GetComponent<engine::CircleCollider>() : nullptr;
  return collider != nullptr ? collider->radius : 0.0f;
}

bool Round::WidgetShown(std::string_view name) const {
  const engine::Node* node = engine_->scene.Find(name);
  if (node == nullptr || !node->ActiveInHierarchy()) return false;
  const auto* control = node->GetComponent<engine::Selectable>();
  return control == nullptr || control->IsShown();
}

const engine::BulletPool& Round::Bullets() const { return engine_->bullets; }

engine::Vec2 Round::CanvasToWorld(engine::Vec2 canvas) const {
  return {(canvas.x - engine::kReferenceCanvasWidth * 0.5f) / engine::kPixelsPerUnit,
          (engine::kReferenceCanvasHeight * 0.5f - canvas.y) / engine::kPixelsPerUnit};
}

engine::Vec2 Round::WorldToCanvas(engine::Vec2 world) const {
  return {world.x * engine::kPixelsPerUnit + engine::kReferenceCanvasWidth * 0.5f,
          engine::kReferenceCanvasHeight * 0.5f - world.y * engine::kPixelsPerUnit};
}

engine::Vec2 Round::NoseTargetFor(engine::Vec2 canvas) const {
  return PlayerMove::TargetFor(Data().settings._playerSettings.moveSettings, CanvasToWorld(canvas));
}

engine::Vec2 Round::FingerFor(engine::Vec2 noseTarget) const {
  // The lowest finger that puts the target there: at the field's edge, a finger further
  // on would only come nearer the nose.
  const engine::Vec2 at = WorldToCanvas(noseTarget - MoveSettings().playerMargin);
  return {std::clamp(std::round(at.x), 0.0f, engine::kReferenceCanvasWidth - 1.0f),
          std::clamp(std::round(at.y), 0.0f, engine::kReferenceCanvasHeight - 1.0f)};
}

const PlayerMove::Settings& Round::MoveSettings() const {
  return Data().settings._playerSettings.moveSettings;
}

PlayerMove::Steering Round::Steering() const {
  const auto& contexts = game_->Scene().Installer().playerFacadeFactory.Contexts();
  return contexts.empty() ? PlayerMove::Steering{} : contexts.front()->Movement().CurrentSteering();
}

NoseField Round::Field() const { return MoveSettings().Field(); }

const GameData& Round::Data() const { return game_->Scene().Data(); }

size_t Round::LevelCount() const { return Data().levels.gameLevels.size(); }

std::string Round::ScriptLines() const {
  std::string out;
  for (const ScriptEvent& e : events_) {
    out += std::to_string(e.timeMs);
    switch (e.verb) {
      case ScriptVerb::Down:
        out += " down " + ScriptCoordinate(e.position.x) + " " + ScriptCoordinate(e.position.y);
        break;
      case ScriptVerb::Move:
        out += " move " + ScriptCoordinate(e.position.x) + " " + ScriptCoordinate(e.position.y);
        break;
      case ScriptVerb::Up:
        out += " up";
        break;
      case ScriptVerb::Click:
        out += " click " + e.name;
        break;
      default:
        out += " # (not written)";
        break;
    }
    out += '\n';
  }
  return out;
}

}  // namespace quenby::autoplay
