// The back key (escape) quits the game wherever the player is: on the title, during a
// round and on the continue screen. Run on the whole game with the shipped data.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "flow/GameApp.h"
#include "support/PointerEvent.h"
#include "support/RecordingPlatform.h"
#include "support/TempFolder.h"

namespace quenby {
namespace {

using quenby::testing::Pointer;

struct Game {
  quenby::testing::TempFolder prefsFolder;
  engine::Log log;
  engine::FilePreferenceStore prefs{prefsFolder.Path(), log};
  engine::OfflineRewardedVideo video{log};
  quenby::testing::RecordingApplication app;
  engine::Engine engine{MakePlatform(), 1};
  std::unique_ptr<GameApp> game;

  engine::Platform MakePlatform() {
    engine::Platform p;
    p.preferences = &prefs;
    p.rewardedVideo = &video;
    p.application = &app;
    return p;
  }
  Game() {
    log.OpenFile("/dev/null");         // keeps the test output readable
    engine.log.OpenFile("/dev/null");  // keeps the test output readable
    video.Attach(engine);
    engine::DataProblems problems;
    game = GameApp::Create(engine, {QUENBY_DATA_DIR, false}, problems);
    EXPECT_NE(game, nullptr) << problems.ToString();
    engine.Start();
  }
  std::string State() const { return game->DumpState()["gameState"].get<std::string>(); }
  void Frames(int n, std::vector<engine::InputEvent> first = {}) {
    for (int i = 0; i < n; ++i) engine.RunFrame(i == 0 ? first : std::vector<engine::InputEvent>{});
  }
  void PressEscape() {
    engine::InputEvent down;
    down.kind = engine::InputEventKind::KeyDown;
    down.key = engine::kKeyEscape;
    engine::InputEvent up = down;
    up.kind = engine::InputEventKind::KeyUp;
    engine.RunFrame({down});
    engine.RunFrame({up});
  }
  // Touches the nose on the face and keeps the finger there until the pollen hits it.
  void StartRoundAndStayPut() {
    const auto screen = game->DumpState()["nose"]["screen"];
    const engine::Vec2 nose{screen[0].get<float>(), screen[1].get<float>()};
    Frames(30, {Pointer(engine::InputEventKind::PointerDown, nose)});
  }
};

TEST(EscapeQuits, OnTheTitle) {
  Game g;
  g.Frames(60);
  ASSERT_EQ(g.State(), "GameStateTitle");
  g.PressEscape();
  EXPECT_GT(g.app.quits, 0);
}

TEST(EscapeQuits, DuringARoundAndOnTheContinueScreen) {
  Game g;
  g.Frames(60);
  g.StartRoundAndStayPut();
  ASSERT_EQ(g.State(), "GameStateGame");
  g.PressEscape();
  EXPECT_GT(g.app.quits, 0) << "during a round";

  g.app.quits = 0;
  for (int i = 0; i < 60 * 30 && g.State() == "GameStateGame"; ++i) g.Frames(1);
  ASSERT_EQ(g.State(), "GameStateWaitForReplay") << "the pollen should have hit the nose";
  EXPECT_EQ(g.app.quits, 0);
  g.PressEscape();
  EXPECT_GT(g.app.quits, 0) << "on the continue screen";
}

}  // namespace
}  // namespace quenby
