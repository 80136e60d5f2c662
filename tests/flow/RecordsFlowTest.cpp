// The records a round leaves, on a real scene: the clear screen's record and its medal,
// the medal on the title's selector, the next-level button, the level's banner and sky,
// and the stats after several rounds.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/GameLevelManager.h"
#include "flow/GameStateCleared.h"
#include "flow/LevelSky.h"
#include "flow/PlayRecords.h"
#include "player/PlayerFacade.h"
#include "services/AdManager.h"
#include "ui/DebugView.h"
#include "ui/GameView.h"
#include "ui/SettingsView.h"

namespace quenby::testing {
namespace {

class RecordsFlowTest : public GameFixture {
 protected:
  // On the title until the face has slid in, then a touch on it starts the round.
  void TouchTheFace() {
    RunSeconds(1.0);
    const engine::Vec2 at = NoseOnScreen();
    Down(at);
    Up(at);
    ASSERT_EQ(CurrentStateName(), "GameStateGame");
  }
  // The nose hit, its countdown entered, the video watched: back on the title with the
  // round kept.
  void SneezeAndContinue() {
    Installer().playerSpawnManager.Facade()->SetDead(true);
    States().ChangeState(StateObjects().gameStateWaitForReplay);
    scene_->Ads().RewardedVideoAdRewardedEvent("Replay");
    ASSERT_EQ(CurrentStateName(), "GameStateTitle");
    ASSERT_TRUE(Levels().IsRetryOrStartOver());
  }
  // Runs until the round timer clears the level (at most `seconds`).
  void RunToTheClear(double seconds) {
    for (int i = 0; i < seconds * 60 && CurrentStateName() != "GameStateCleared"; ++i) {
      RunFrames(1);
    }
    ASSERT_EQ(CurrentStateName(), "GameStateCleared");
  }
  // Runs until the game leaves the title (at most a second).
  void RunUntilTheRoundStarts() {
    for (int i = 0; i < 60 && CurrentStateName() == "GameStateTitle"; ++i) RunFrames(1);
  }
  bool Shown(const engine::Node& node) const { return node.ActiveInHierarchy(); }
  PlayRecords& Records() const { return Levels().Records(); }
};

TEST_F(RecordsFlowTest, AClearWithoutAContinueWinsTheLevelsMedalOnce) {
  Save(1, 1);  // "Hill", 2 s, the furthest unlocked
  StartGame();
  RunFrames(1);
  EXPECT_TRUE(Shown(*View().levelMedalSlot)) << "the title shows where the medal will be";
  EXPECT_FALSE(Shown(*View().levelMedal));
  TouchTheFace();
  RunToTheClear(3.0);
  EXPECT_TRUE(Shown(*View().clearedRecord));
  EXPECT_EQ(View().clearedContinuesCount->text, "0");
  EXPECT_TRUE(Shown(*View().clearedMedal));
  EXPECT_TRUE(Shown(*View().clearedNewMedal)) << "won in this clear";
  EXPECT_TRUE(Records().HasMedal(1));
  EXPECT_FALSE(Records().HasMedal(2));

  // Back on the title, level 1 selected again: its medal shows; cleared again, it is no
  // longer new.
  Tap(*View().backButton);
  EXPECT_FALSE(Shown(*View().clearedRecord)) << "the record outlived its screen";
  Tap(*View().prevButton);
  RunFrames(1);
  EXPECT_TRUE(Shown(*View().levelMedal));
  EXPECT_FALSE(Shown(*View().levelMedalSlot));
  TouchTheFace();
  RunToTheClear(3.0);
  EXPECT_TRUE(Shown(*View().clearedMedal));
  EXPECT_FALSE(Shown(*View().clearedNewMedal));
}

TEST_F(RecordsFlowTest, AContinueIsCountedAndTheLevelStaysWithoutItsMedal) {
  Save(1, 1);
  StartGame();
  TouchTheFace();
  RunSeconds(0.5);
  SneezeAndContinue();
  TouchTheFace();  // resumes the same round
  SneezeAndContinue();
  TouchTheFace();
  EXPECT_EQ(Levels().ContinuesUsed(), 2);
  RunToTheClear(3.0);
  EXPECT_EQ(View().clearedContinuesCount->text, "2");
  EXPECT_FALSE(Shown(*View().clearedMedal)) << "a medal after continues";
  EXPECT_FALSE(Records().HasMedal(1));
  // The next round starts afresh: no continue is carried over.
  Tap(*View().nextLevelButton);
  RunUntilTheRoundStarts();
  ASSERT_EQ(CurrentStateName(), "GameStateGame");
  EXPECT_EQ(Levels().ContinuesUsed(), 0);
}

TEST_F(RecordsFlowTest, NextLevelStartsTheNextRoundOnceTheFaceIsBack) {
  Save(1, 1);
  StartGame();
  TouchTheFace();
  RunToTheClear(3.0);
  ASSERT_TRUE(Shown(View().nextLevelButton->GetNode()));
  EXPECT_TRUE(Shown(View().backButton->GetNode())) << "back keeps its place";
  Tap(*View().nextLevelButton);
  const double tapped = engine_->clock.seconds;
  EXPECT_EQ(CurrentStateName(), "GameStateTitle");
  EXPECT_FALSE(Shown(View().prevButton->GetNode())) << "the selector flashed up";
  EXPECT_FALSE(Shown(Panel().settingsButton->GetNode()));
  EXPECT_FALSE(Shown(View().nextLevelButton->GetNode()));
  RunSeconds(0.5);
  EXPECT_EQ(CurrentStateName(), "GameStateTitle") << "started before the face was back";
  RunUntilTheRoundStarts();
  ASSERT_EQ(CurrentStateName(), "GameStateGame") << "no round without a touch";
  // The face slides in for 0.7 s from the click, a frame before the tap's end.
  EXPECT_NEAR(engine_->clock.seconds - tapped, 0.7, 1.5 / 60.0);
  EXPECT_EQ(SavedSelected(), 2);
  EXPECT_TRUE(Shown(*View().levelBanner));
  EXPECT_EQ(View().levelBannerNumber->text, "3") << "levels are counted from 1";
  EXPECT_EQ(View().levelBannerName->text, "Storm");
}

TEST_F(RecordsFlowTest, TheLastLevelsClearOffersNoNextLevel) {
  Save(4, 3);  // "Coast", the last of four
  StartGame();
  TouchTheFace();
  RunToTheClear(6.0);
  EXPECT_FALSE(Shown(View().nextLevelButton->GetNode()));
  EXPECT_TRUE(Shown(View().backButton->GetNode()));
  StateObjects().gameStateCleared.PlayNextLevel();
  EXPECT_EQ(CurrentStateName(), "GameStateCleared") << "only the clear's own button goes on";
}

TEST_F(RecordsFlowTest, TheBannerAnnouncesAFreshRoundAndFades) {
  StartGame();
  TouchTheFace();
  EXPECT_TRUE(Shown(*View().levelBanner));
  EXPECT_EQ(View().levelBannerNumber->text, "1");
  EXPECT_EQ(View().levelBannerName->text, "Meadow");
  RunSeconds(1.2);
  ASSERT_TRUE(Shown(*View().levelBanner));
  EXPECT_LT(View().levelBannerName->color.a, 1.0f) << "fading in its last half second";
  EXPECT_GT(View().levelBannerName->color.a, 0.0f);
  RunSeconds(0.4);
  EXPECT_FALSE(Shown(*View().levelBanner)) << "still there after a second and a half";
  SneezeAndContinue();
  TouchTheFace();
  EXPECT_FALSE(Shown(*View().levelBanner)) << "a resumed round is not announced again";
}

TEST_F(RecordsFlowTest, TheStatsCountRoundsSneezesTimeAndMedals) {
  Save(1, 1);
  StartGame();
  TouchTheFace();
  RunSeconds(1.0);
  SneezeAndContinue();
  TouchTheFace();
  RunToTheClear(3.0);  // level 1 cleared with a continue
  Tap(*View().nextLevelButton);
  RunToTheClear(1.0);  // level 2, a medal for it
  Tap(*View().backButton);
  RunSeconds(1.0);  // the face slides back in

  const PlayRecords::Stats stats = Records().Read();
  EXPECT_EQ(stats.roundsPlayed, 2) << "a continued round is the same round";
  EXPECT_EQ(stats.sneezes, 1);
  EXPECT_EQ(stats.medals, 1);
  EXPECT_EQ(stats.levelsCleared, 3);
  EXPECT_EQ(stats.levelCount, kTestLevelCount);
  // 2.1 s of level 1 and 0.1 s of level 2 counted by the round timer.
  EXPECT_EQ(stats.secondsPlayed, 2);

  Tap(*Panel().settingsButton);
  Tap(*Panel().RowButton("statsButton"));
  EXPECT_TRUE(Shown(*Panel().statsPanel));
  EXPECT_EQ(Panel().statsRoundsValue->text, "2");
  EXPECT_EQ(Panel().statsSneezesValue->text, "1");
  EXPECT_EQ(Panel().statsMedalsValue->text, "1 / 4");
  EXPECT_EQ(Panel().statsLevelsValue->text, "3 / 4");
  EXPECT_EQ(Panel().statsTimeValue->text, "0:02");
  // The panel's shade takes a press on the face: no round starts under the stats.
  const engine::Vec2 face = NoseOnScreen();
  Down(face);
  Up(face);
  EXPECT_EQ(CurrentStateName(), "GameStateTitle");
  Tap(*Panel().statsCloseButton);
  EXPECT_FALSE(Shown(*Panel().statsPanel));
}

// The title shows the selected level's sky, a round its own level's, and a level without
// a weather the backdrop's own picture.
TEST_F(RecordsFlowTest, EachLevelsWeatherChoosesItsSky) {
  EditData("levels.json", "\"levelName\": \"Meadow\"",
           "\"levelName\": \"Meadow\", \"levelWeather\": \"Sweet\"");
  EditData("levels.json", "\"levelName\": \"Hill\"",
           "\"levelName\": \"Hill\", \"levelWeather\": \"Pollen storm\"");
  Save(1, 1);
  StartGame(/*debugPanel=*/true);
  const LevelSky& sky = scene_->Sky();
  EXPECT_EQ(sky.Look(), "evening");
  EXPECT_EQ(sky.Texture(), "art/sky_evening.png");
  RunFrames(1);
  Tap(*View().prevButton);
  EXPECT_EQ(sky.Look(), "dusk") << "the title shows the selected level's sky";
  Tap(*View().nextButton);
  EXPECT_EQ(sky.Look(), "evening");
  // With the debug switch the title keeps its selection but the round plays level 0.
  Debug().levelOneOnly->SetIsOn(true);
  TouchTheFace();
  EXPECT_EQ(sky.Weather(), "Sweet") << "the round is under another level's sky";
  EXPECT_EQ(sky.Look(), "dusk");
  // Cleared with the switch off again: the selection moves on to "Storm".
  Debug().levelOneOnly->SetIsOn(false);
  Levels().SetCleared();
  Tap(*View().backButton);
  EXPECT_EQ(sky.Look(), "") << "the Storm level names no weather";
  EXPECT_EQ(sky.Texture(), "art/background.png");
}

}  // namespace
}  // namespace quenby::testing
