#include "autoplay/Round.h"

#include <algorithm>
#include <cmath>

#include "app/ApplicationControl.h"
#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessHaptics.h"
#include "engine/backend/headless/HeadlessUrlOpener.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/SpriteRenderer.h"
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
  if (options.dragAnywhere) round->preferences_->SetInt("DragAnywhereOn", 1);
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
  // engine_ is declared first, so by default it would be destroyed last, after the services its
  // platform points to. Resetting it here turns that round.
  engine_.reset();
}

// Multiplies before dividing, so the rounding down never adds up: frames 1, 2, 3 and 60 give 16,
// 33, 50 and 1000 ms.
int64_t Round::NowMs() const { return frame_ * 1000 / 60; }

// Any time already in the event is overwritten. Recording and playing the same stamped event is
// what keeps ScriptLines true to this run.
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

// The frame number goes up last: Collect needs the number of the frame being run, and events
// posted afterwards belong to the next one.
void Round::Step() {
  const FrameActions actions = script_->Collect(frame_, *engine_);
  engine_->RunFrame(actions.input);
  ++frame_;
}

std::optional<engine::Vec2> Round::EnterLevel(int index, std::string& error) {
  const int count = static_cast<int>(LevelCount());
  for (int i = 0; i < 30; ++i) Step();
  for (int k = 0; k < count - 1 - index; ++k) {
    Click("prevButton");
    Step();
    Step();
  }
  while (Frame() < 80) Step();  // the face has slid in, the nose on it
  const engine::Vec2 finger = FingerFor(Nose());
  Down(finger);
  Step();
  if (GameState() != "GameStateGame") {
    error =
        "a touch on the face did not start the round (game state " + std::string(GameState()) + ")";
    return std::nullopt;
  }
  return finger;
}

std::optional<engine::Vec2> Round::TakeContinue(std::string& error) {
  auto runUntil = [&](auto done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  };
  Up();
  // The offer shows a second after the face bursts; the video then plays to its reward,
  // which puts the round back on the title, waiting for a touch.
  if (!runUntil([&] { return WidgetShown("continueButton"); }, 60 * 20)) {
    error = "the continue offer never showed";
    return std::nullopt;
  }
  Click("continueButton");
  if (!runUntil([&] { return GameState() == "GameStateTitle"; }, 60 * 60)) {
    error = "the continue video never paid its reward";
    return std::nullopt;
  }
  runUntil([] { return false; }, 60);  // the face slides back in with the nose on it
  const engine::Vec2 finger = FingerFor(Nose());
  Down(finger);
  if (!runUntil([&] { return GameState() == "GameStateGame"; }, 10)) {
    error = "a touch on the face did not resume the round";
    return std::nullopt;
  }
  return finger;
}

std::string_view Round::GameState() const {
  const IState* state = game_->Scene().Installer().gameStateManager.CurrentState();
  return state != nullptr ? state->Name() : std::string_view("NULL");
}

// False also when there is no nose yet, so this alone does not prove that one is alive. Nose and
// NoseRadius likewise fall back to the origin and 0.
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

void Round::SetNoseUntouchable(bool untouchable) {
  PlayerFacade* nose = game_->Scene().Installer().playerSpawnManager.Facade();
  if (nose == nullptr) return;
  if (auto* collider = nose->GetNode().GetComponent<engine::CircleCollider>()) {
    collider->enabled = !untouchable;
  }
}

float Round::NoseDrawnRadius() const {
  const PlayerFacade* nose = game_->Scene().Installer().playerSpawnManager.Facade();
  const auto* sprite =
      nose != nullptr ? nose->GetNode().GetComponent<engine::SpriteRenderer>() : nullptr;
  if (sprite == nullptr) return 0.0f;
  const engine::Vec2 scale = nose->GetNode().WorldScale();
  return 0.5f * std::max(sprite->size.x * std::fabs(scale.x), sprite->size.y * std::fabs(scale.y));
}

engine::Vec2 Round::NoseOnScreen() const {
  // Through the camera as it is now (it shakes when a round starts), as the nose is drawn.
  const engine::Vec3 at = engine_->MainCamera().WorldToScreen(engine::ToVec3(Nose()));
  return {at.x, at.y};
}

std::string Round::WidgetOverNose() const {
  const engine::Vec2 centre = NoseOnScreen();
  const float half = NoseDrawnRadius() * engine::kPixelsPerUnit;
  std::string over;
  game_->ForEachShownWidget([&](const std::string& name, const engine::UiLayout& l) {
    if (!over.empty()) return;
    const bool apart = centre.x + half <= l.topLeft.x ||
                       centre.x - half >= l.topLeft.x + l.size.x ||
                       centre.y + half <= l.topLeft.y || centre.y - half >= l.topLeft.y + l.size.y;
    if (!apart) over = name;
  });
  return over;
}

bool Round::FingerNearNose(engine::Vec2 finger) const {
  constexpr float kFingertip = 100.0f;  // canvas px
  return engine::Length(finger - NoseOnScreen()) - NoseDrawnRadius() * engine::kPixelsPerUnit <
         kFingertip;
}

Sight Round::SightNow(engine::Vec2 finger) const {
  return {1, FingerNearNose(finger) ? 1 : 0, WidgetOverNose().empty() ? 0 : 1};
}

// An unknown or inactive node is not shown. An active node without a Selectable counts as shown,
// since it has no control to ask.
bool Round::WidgetShown(std::string_view name) const {
  const engine::Node* node = engine_->scene.Find(name);
  if (node == nullptr || !node->ActiveInHierarchy()) return false;
  const auto* control = node->GetComponent<engine::Selectable>();
  return control == nullptr || control->IsShown();
}

const engine::BulletPool& Round::Bullets() const { return engine_->bullets; }

// The canvas centre is the world origin and y changes sign, as canvas y grows downwards and world
// y upwards. WorldToCanvas is the exact inverse and must change with it.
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

engine::Vec2 Round::FingerToward(engine::Vec2 destination, engine::Vec2 finger,
                                 const PlayerMove::Steering& steering) const {
  engine::Vec2 want;
  if (steering.control == PlayerMove::Control::Drag && steering.pressed) {
    const engine::Vec2 way = destination - steering.target;
    want = finger + engine::Vec2{way.x, -way.y} * engine::kPixelsPerUnit;
  } else {
    want = WorldToCanvas(destination - MoveSettings().playerMargin);
  }
  return {std::clamp(want.x, 0.0f, engine::kReferenceCanvasWidth - 1.0f),
          std::clamp(want.y, 0.0f, engine::kReferenceCanvasHeight - 1.0f)};
}

const PlayerMove::Settings& Round::MoveSettings() const {
  return Data().settings._playerSettings.moveSettings;
}

PlayerMove::Steering Round::Steering() const {
  const auto& contexts = game_->Scene().Installer().playerFacadeFactory.Contexts();
  return contexts.empty() ? PlayerMove::Steering{} : contexts.front()->Movement().CurrentSteering();
}

NoseField Round::Field() const { return MoveSettings().Field(); }

std::vector<NoseField> Round::WidgetBoxes() const {
  std::vector<NoseField> boxes;
  game_->Scene().WidgetBoxes(boxes);
  return boxes;
}

const GameData& Round::Data() const { return game_->Scene().Data(); }

size_t Round::LevelCount() const { return Data().levels.gameLevels.size(); }

// One line per event in posting order, time first. The default case is for verbs that the four
// input methods do not post.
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
