/*
 * Builds the whole game on a copy of its data files and lets a test drive it frame by frame with
 * scripted touches. The constructor patches the data first, then creates the engine, the app on
 * top of it, and starts. Time and input advance only through Frame, which the other stepping
 * helpers call. Results are read back from the captured log, the platform members and nodes looked
 * up afresh on each call.
 */
#include "PlayerWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "player/PlayerFacade.h"
#include "player/PlayerFaceFacade.h"
#include "support/PointerEvent.h"

namespace quenby::testing {

namespace {

// Accepts comments in the data. Broken text throws, and so does a file that cannot be opened,
// because its empty text is no valid JSON.
nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
}

}  // namespace

PlayerWorld::PlayerWorld(const Patch& patch) {
  settings_ = ReadJson(data_.File("settings.json"));
  if (patch) {
    nlohmann::json levels = ReadJson(data_.File("levels.json"));
    // The patch must be written out before the app is created, since the game reads the files.
    // settings_ keeps the patched values for tests to compute expectations from.
    patch(settings_, levels);
    data_.Write("settings.json", settings_.dump(2));
    data_.Write("levels.json", levels.dump(2));
  }

  engine::Platform platform;
  // The platform holds plain pointers to this object's members, so they have to outlive the
  // engine.
  platform.preferences = &prefs;
  platform.urls = &urls;
  platform.haptics = &haptics;
  platform.analytics = &analytics;
  platform.rewardedVideo = &videos;
  platform.application = &application;
  engine = std::make_unique<engine::Engine>(platform, 7);
  // Turned on before the app is built, so lines logged during the build are captured too.
  engine->log.SetCapture(true);
  // Quiet test output: the log goes to the temporary folder; assertions print it.
  engine->log.OpenFile(data_.File("test.log"));

  engine::DataProblems problems;
  app = GameApp::Create(*engine, GameOptions{data_.Dir(), false}, problems);
  if (!app) {
    // ASSERT macros cannot be used in a constructor. The failure is recorded and the engine stays
    // unstarted with app null.
    ADD_FAILURE() << "the game did not build from " << data_.Dir() << ":\n" << problems.ToString();
    return;
  }
  engine->Start();
}

PlayerWorld::~PlayerWorld() {
  // The app was created on a reference to the engine, so it has to go first.
  app.reset();
  engine.reset();
}

void PlayerWorld::Frame(const std::vector<engine::InputEvent>& events) { engine->RunFrame(events); }

void PlayerWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool PlayerWorld::RunUntilLog(std::string_view text, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Checked before each frame, so text that is already in the log returns at once without
    // advancing the game. The check after the loop covers the last frame.
    if (CountLog(text) > 0) return true;
    Frame();
  }
  return CountLog(text) > 0;
}

engine::InputEvent PlayerWorld::Down(engine::Vec2 at) {
  return Pointer(engine::InputEventKind::PointerDown, at);
}

engine::InputEvent PlayerWorld::Move(engine::Vec2 at) {
  return Pointer(engine::InputEventKind::PointerMove, at);
}

engine::InputEvent PlayerWorld::Up(engine::Vec2 at) {
  return Pointer(engine::InputEventKind::PointerUp, at);
}

engine::Vec2 PlayerWorld::ToScreen(engine::Vec3 world) const {
  const engine::Vec3 s = engine->MainCamera().WorldToScreen(world);
  return {s.x, s.y};
}

// Presses and releases at the widget's centre, which advances the game by two frames. A failed
// ASSERT returns from here only.
void PlayerWorld::Click(const std::string& widget) {
  engine::Node* node = engine->scene.Find(widget);
  ASSERT_NE(node, nullptr) << "no widget named " << widget;
  const auto centre = engine->ui.WidgetCentre(*node);
  ASSERT_TRUE(centre.has_value()) << "widget " << widget << " has no place on the canvas";
  Frame({Down(*centre)});
  Frame({Up(*centre)});
}

PlayerFacade& PlayerWorld::Nose() const {
  PlayerFacade* nose = NoseNode().GetComponent<PlayerFacade>();
  // Thrown because a function returning a reference cannot use ASSERT; gtest reports the exception
  // as a failure of the test.
  if (nose == nullptr) throw std::runtime_error("the Player node has no PlayerFacade");
  return *nose;
}

PlayerFaceFacade& PlayerWorld::Face() const {
  PlayerFaceFacade* face = FaceNode().GetComponent<PlayerFaceFacade>();
  if (face == nullptr) throw std::runtime_error("the Face node has no PlayerFaceFacade");
  return *face;
}

engine::Node& PlayerWorld::NoseNode() const {
  engine::Node* node = engine->scene.FindWithTag("Player");
  if (node == nullptr) throw std::runtime_error("no node tagged Player");
  return *node;
}

engine::Node& PlayerWorld::FaceNode() const {
  // The face is a root; searching roots finds it even while the burst hides it.
  for (engine::NodeHandle h : engine->scene.Roots()) {
    engine::Node* node = engine->scene.Get(h);
    if (node != nullptr && node->GetComponent<PlayerFaceFacade>() != nullptr) return *node;
  }
  throw std::runtime_error("no face in the scene");
}

engine::Node& PlayerWorld::Camera() const { return engine->MainCamera().GetNode(); }

size_t PlayerWorld::CountLog(std::string_view text) const {
  size_t n = 0;
  // Adds one per matching line, however often the text occurs within it.
  for (const std::string& line : engine->log.Captured()) n += line.find(text) != std::string::npos;
  return n;
}

// Returns an index into the whole captured log, even when the search starts at from. A start past
// the end gives -1.
std::ptrdiff_t PlayerWorld::FindLog(std::string_view text, size_t from) const {
  const auto& lines = engine->log.Captured();
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

std::string PlayerWorld::LogText() const {
  std::string text;
  for (const std::string& line : engine->log.Captured()) text += line + "\n";
  return text;
}

}  // namespace quenby::testing
