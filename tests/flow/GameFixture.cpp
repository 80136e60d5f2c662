/*
 * Prepares and drives a complete headless game for tests. The constructor readies the data copy
 * and the preference store; a test may then edit the data or write saved values before StartGame
 * builds the engine and scene on them. From there, input and time reach the game as engine frames,
 * and the accessors read its state back through the scene's installer. They dereference engine_
 * and scene_, so StartGame must come first.
 */
#include "GameFixture.h"

#include "player/PlayerFacade.h"
#include "services/SaveDataManager.h"

namespace quenby::testing {

namespace {

// The plants stand on their anchors but fire nothing (a pattern with no bullets refuses
// to shoot), so a nose resting on the face is never hit while a test counts time.
const char* kTestLevels = R"({
  "levels": [
    { "levelName": "Meadow", "levelSecoundLength": 30, "enemies": [
        { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position1",
          "bulletSettings": [ { "bulletType": "_5WayShot", "bulletNum": 0 } ] } ] },
    { "levelName": "Hill", "levelSecoundLength": 2, "enemies": [
        { "enemyType": "Cypress", "enemyDirection": "Left", "enemyPosition": "Position2",
          "bulletSettings": [ { "bulletType": "_5WayShot", "bulletNum": 0 } ] },
        { "enemyType": "Ragweed", "enemyDirection": "Right", "enemyPosition": "Position3",
          "bulletSettings": [ { "bulletType": "_5WayShot", "bulletNum": 0 } ] } ] },
    { "levelName": "Storm", "levelSecoundLength": 0, "enemies": [
        { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position1",
          "bulletSettings": [ { "bulletType": "_5WayShot", "bulletNum": 0 } ] } ] },
    { "levelName": "Coast", "levelSecoundLength": 5, "enemies": [
        { "enemyType": "OrchardGrass", "enemyDirection": "Center", "enemyPosition": "Position4",
          "bulletSettings": [] } ] }
  ]
})";

}  // namespace

GameFixture::GameFixture() {
  data_.Write("levels.json", kTestLevels);
  sdkLog_ = std::make_unique<engine::Log>();
  prefs_ = std::make_unique<engine::FilePreferenceStore>(prefsFolder_.Path(), *sdkLog_);
}

// The scene was built on a reference to the engine, and the engine was given raw pointers to the
// preferences, video and recorders, so teardown goes from user to used.
GameFixture::~GameFixture() {
  scene_.reset();
  engine_.reset();
}

void GameFixture::Save(int clearedLevel, int selectLevel) {
  prefs_->SetInt("ClearedLevel", clearedLevel);
  prefs_->SetInt("SelectLevel", selectLevel);
}

void GameFixture::StartGame(bool debugPanel) {
  video_ = std::make_unique<engine::OfflineRewardedVideo>(*sdkLog_);
  engine::Platform platform;
  platform.preferences = prefs_.get();
  platform.urls = &urls_;
  platform.haptics = &haptics_;
  platform.analytics = &analytics_;
  platform.rewardedVideo = video_.get();
  platform.application = &application_;
  engine_ = std::make_unique<engine::Engine>(platform, 7);
  engine_->log.SetCapture(true);
  video_->Attach(*engine_);
  engine::DataProblems problems;
  // The data copy is read here, so later edits don't reach this scene. A failed check returns from
  // StartGame alone, leaving scene_ null and the engine not started.
  std::unique_ptr<GameData> data = LoadGameData(data_.Dir(), problems);
  ASSERT_TRUE(problems.Empty()) << problems.ToString();
  GameOptions options;
  options.debugPanel = debugPanel;
  scene_ = std::make_unique<GameScene>(*engine_, std::move(data), options);
  engine_->Start();
}

void GameFixture::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame({});
}

// Press and release go in separate frames, so a tap also advances the game by two frames, which
// matters to a test that counts time.
void GameFixture::Tap(const engine::Component& widget) {
  const std::optional<engine::Vec2> at = engine_->ui.WidgetCentre(widget.GetNode());
  ASSERT_TRUE(at) << widget.GetNode().Name() << " is not on a canvas";
  Down(*at);
  Up(*at);
}

// Projects the player's node through the main camera and drops the depth, giving a point that Down
// or MoveTo can take.
engine::Vec2 GameFixture::NoseOnScreen() const {
  const engine::Vec3 world = Installer().playerSpawnManager.Facade()->GetNode().WorldPosition();
  const engine::Vec3 screen = engine_->MainCamera().WorldToScreen(world);
  return {screen.x, screen.y};
}

int GameFixture::SavedCleared() const {
  return Installer().saveDataManager.GetIntData(SaveDataManager::SaveKey::ClearedLevel);
}

int GameFixture::SavedSelected() const {
  return Installer().saveDataManager.GetIntData(SaveDataManager::SaveKey::SelectLevel);
}

// With no current state this returns the text "NULL", so a comparison fails readably instead of
// dereferencing null.
std::string GameFixture::CurrentStateName() const {
  const IState* state = States().CurrentState();
  return state != nullptr ? std::string(state->Name()) : "NULL";
}

}  // namespace quenby::testing
