// Level progression and the round timer on a real scene: what the title shows, what a
// clear saves and reports, how the round timer counts, and how the scene is put back.
#include <gtest/gtest.h>

#include <limits>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "flow/GameLevelManager.h"
#include "flow/GameStateCleared.h"
#include "flow/GameStateGame.h"
#include "player/PlayerFacade.h"
#include "ui/DebugView.h"
#include "ui/GameView.h"

namespace quenby::testing {
namespace {

// Adds round helpers to the fixture; both need StartGame to have run.
class GameLevelManagerTest : public GameFixture {
 protected:
  // Starts a round of the played level the way a title touch does.
  void EnterRound() { States().ChangeState(StateObjects().gameStateGame); }
  // Runs frames until the remaining time changes (one counted 100 ms tick), at most 1 s.
  void RunOneTick() {
    // Despite its name, the remaining time is in milliseconds. At 60 frames a second a 100 ms tick
    // takes about six frames, and the limit of 60 frames ends the loop when time stands still. A
    // clearing tick also counts as a change, because the time jumps to the next level's length,
    // for example from 0 to 2000.
    const int before = Levels().RemainLengthSeconds();
    for (int i = 0; i < 60 && Levels().RemainLengthSeconds() == before; ++i) RunFrames(1);
  }
};

// The two numbers are what is saved before launch. The texts and buttons describe the level shown,
// while playedLengthMs belongs to the level that would be played; with level one only they differ,
// showing Coast but playing 30000 ms.
struct DisplayCase {
  const char* name;
  int cleared, selected;
  bool levelOneOnly;
  const char* currentText;
  const char* nextText;
  const char* levelName;
  bool prevInteractable, nextInteractable;
  int playedLengthMs;
};

// What gtest prints for a case: its inputs, never its bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) {
  *os << c.name << ": cleared " << c.cleared << ", selected " << c.selected
      << (c.levelOneOnly ? ", level one only" : "");
}

class LevelDisplayTest : public GameLevelManagerTest,
                         public ::testing::WithParamInterface<DisplayCase> {};

// With four levels, a cleared count of 4 points past the last index, 3. The title then shows "4"
// with no next number, and the last level, Coast, is named and played for 5000 ms.
TEST_P(LevelDisplayTest, TitleShowsTheStoredLevelAndPlaysTheLoweredOne) {
  const DisplayCase& c = GetParam();
  Save(c.cleared, c.selected);
  StartGame();
  // The toggle exists only once the scene is built, by which time start-up has already filled in
  // the title, so the level has to be worked out again.
  if (c.levelOneOnly) {
    Debug().levelOneOnly->SetIsOn(true);
    Levels().SetLevelNum();
  }
  const std::string where = std::string(c.name) + " (cleared " + std::to_string(c.cleared) +
                            ", selected " + std::to_string(c.selected) + ")";
  EXPECT_EQ(View().currentLevelText->text, c.currentText) << where;
  EXPECT_EQ(View().nextLevelText->text, c.nextText) << where;
  EXPECT_EQ(View().levelText->text, c.levelName) << where;
  EXPECT_EQ(View().prevButton->interactable, c.prevInteractable) << where << ": prevButton";
  // Next needs a selection below the cleared level. Start-up selects the cleared level itself, so
  // each case expects this button to be off.
  EXPECT_EQ(View().nextButton->interactable, c.nextInteractable) << where << ": nextButton";
  EXPECT_EQ(Levels().GetSecondsLength(), c.playedLengthMs) << where << ": played length";
}

// Start-up selects the furthest unlocked level, so every case starts with selected ==
// cleared unless the case then moves the selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDisplayTest,
    ::testing::Values(
        DisplayCase{"first launch", 0, 0, false, "0", "1", "Meadow", false, false, 30000},
        DisplayCase{"two cleared", 2, 0, false, "2", "3", "Storm", true, false, 0},
        DisplayCase{"all cleared", kTestLevelCount, 1, false, "4", "", "Coast", true, false, 5000},
        // Saved values out of range are shown as the nearest level the player can reach.
        DisplayCase{"beyond the last level", kTestLevelCount + 3, 0, false, "4", "", "Coast", true,
                    false, 5000},
        DisplayCase{"largest 32-bit value", std::numeric_limits<int>::max(), 0, false, "4", "",
                    "Coast", true, false, 5000},
        DisplayCase{"negative", -5, 0, false, "0", "1", "Meadow", false, false, 30000},
        DisplayCase{"debug level one only", 3, 3, true, "3", "4", "Coast", true, false, 30000}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in test names, so "largest 32-bit
      // value" becomes "largest_32_bit_value".
      std::string n = info.param.name;
      for (char& ch : n) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

// Takes three steps each way across a range of two, so the third step in each direction has to be
// stopped by the limit.
TEST_F(GameLevelManagerTest, SelectionMovesBetweenZeroAndTheClearedLevel) {
  Save(2, 2);
  StartGame();
  Levels().SetPrevSelectedLevel();
  Levels().SetPrevSelectedLevel();
  Levels().SetPrevSelectedLevel();
  EXPECT_EQ(SavedSelected(), 0) << "previous stops at level 0";
  EXPECT_FALSE(View().prevButton->interactable);
  EXPECT_TRUE(View().nextButton->interactable);
  Levels().SetNextSelectedLevel();
  Levels().SetNextSelectedLevel();
  Levels().SetNextSelectedLevel();
  EXPECT_EQ(SavedSelected(), 2) << "next stops at the cleared level";
  EXPECT_FALSE(View().nextButton->interactable);
  // The remaining time must follow the selection without a round being started.
  EXPECT_EQ(Levels().RemainLengthSeconds(), 0) << "level 2 lasts 0 s";
}

// Saved values and analytics events expected after one clear. An empty event list means that
// nothing at all may have been reported, start-up included.
struct ClearCase {
  const char* name;
  int cleared, selected;  // stored before the launch; selected is set after start-up
  bool levelOneOnly;
  int savedCleared, savedSelected;
  std::vector<std::string> events;
  bool finale;  // the last level's own ending shows
};

void PrintTo(const ClearCase& c, std::ostream* os) {
  *os << c.name << ": cleared " << c.cleared << ", selected " << c.selected
      << (c.levelOneOnly ? ", level one only" : "");
}

class SetClearedTest : public GameLevelManagerTest,
                       public ::testing::WithParamInterface<ClearCase> {};

// Calls SetCleared directly instead of playing the round out, so levels of 30 s cost no frames.
TEST_P(SetClearedTest, SavesProgressAndReportsOnlyANewFurthestLevel) {
  const ClearCase& c = GetParam();
  Save(c.cleared, c.cleared);
  StartGame();
  // Set after StartGame because start-up moves the selection to the furthest unlocked level and
  // would overwrite it, and before the round so that this level is the one played.
  Installer().saveDataManager.SetIntData(SaveDataManager::SaveKey::SelectLevel, c.selected);
  Debug().levelOneOnly->SetIsOn(c.levelOneOnly);
  EnterRound();
  Levels().SetCleared();
  const std::string where = c.name;
  EXPECT_EQ(SavedCleared(), c.savedCleared) << where << ": ClearedLevel";
  EXPECT_EQ(SavedSelected(), c.savedSelected) << where << ": SelectLevel";
  EXPECT_EQ(analytics_.events, c.events) << where << ": analytics";
  EXPECT_EQ(CurrentStateName(), "GameStateCleared") << where;
  // Fatal, because the lines below dereference the finale.
  ASSERT_NE(View().finale, nullptr) << "the shipped layout has a finale";
  EXPECT_EQ(View().finale->ActiveSelf(), c.finale) << where << ": finale";
  EXPECT_TRUE(View().countDownText->enabled) << where << ": the cleared text shows either way";
  EXPECT_EQ(View().countDownText->text, "CLEAR!") << where;
  // Back to the title: the ending goes with the cleared screen.
  StateObjects().gameStateCleared.NextGame();
  EXPECT_FALSE(View().finale->ActiveSelf()) << where << ": finale left on the title";
}

// The selection moves up by one and stops at the level count: 0 becomes 1, 2 becomes 3 and 4 stays
// 4. An event is expected when the selected level equals the cleared one, so replaying an earlier
// level is silent, but clearing at 4 of 4 reports "Clear Level 4" again. Level one only stores 1
// in both values, even when 3 was saved.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetClearedTest,
    ::testing::Values(
        ClearCase{"FirstLevelOnFirstLaunch", 0, 0, false, 1, 1, {"Clear Level 1"}, false},
        ClearCase{"EarlierLevelAdvancesOnlyTheSelection", 3, 0, false, 3, 1, {}, false},
        ClearCase{"LastLevelReachedForTheFirstTime",
                  kTestLevelCount - 1,
                  kTestLevelCount - 1,
                  false,
                  kTestLevelCount,
                  kTestLevelCount,
                  {"Clear Level 4"},
                  true},
        ClearCase{"EarlierLevelOnceAllAreCleared",
                  kTestLevelCount,
                  2,
                  false,
                  kTestLevelCount,
                  3,
                  {},
                  false},
        ClearCase{"LastLevelStaysAtTheCount",
                  kTestLevelCount,
                  kTestLevelCount,
                  false,
                  kTestLevelCount,
                  kTestLevelCount,
                  {"Clear Level 4"},
                  true},
        ClearCase{"LevelOneOnlyStoresLevelOne", 3, 3, true, 1, 1, {"Clear Level 1"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The tick that brings the time to 0 does not clear the level; the following one does. 30000 ms at
// 100 ms a tick gives 300 ticks to reach 0 and a clear on tick 301.
TEST_F(GameLevelManagerTest, ThirtySecondLevelClearsOnThe301stCountedTick) {
  StartGame();
  EnterRound();
  int ticks = 0;
  // The cap of 400 ends the loop if the timer stops counting, and the assertion on 300 then
  // reports it.
  while (Levels().RemainLengthSeconds() > 0 && ticks < 400) {
    RunOneTick();
    ++ticks;
  }
  ASSERT_EQ(ticks, 300) << "30 s counted down in 100 ms ticks";
  EXPECT_EQ(CurrentStateName(), "GameStateGame") << "0 ms left is not yet cleared";
  EXPECT_FLOAT_EQ(View().progressBar->Value(), 1.0f);

  RunOneTick();
  EXPECT_EQ(CurrentStateName(), "GameStateCleared") << "cleared on tick 301";
  // Level 1, Hill, lasts 2 s, which is 2000 ms.
  EXPECT_EQ(Levels().RemainLengthSeconds(), 2000) << "reset to the next level's length";
  EXPECT_EQ(SavedCleared(), 1);
}

// Time spent dead must be dropped, not postponed.
TEST_F(GameLevelManagerTest, TicksWhileTheNoseIsDeadAreNotCounted) {
  StartGame();
  EnterRound();
  RunSeconds(1.0);
  const int alive = Levels().RemainLengthSeconds();
  EXPECT_LT(alive, 30000);
  PlayerFacade& nose = *Installer().playerSpawnManager.Facade();
  nose.SetDead(true);
  RunSeconds(2.0);
  EXPECT_EQ(Levels().RemainLengthSeconds(), alive) << "time ran on while the nose was dead";
  nose.SetDead(false);
  RunOneTick();
  // Exactly one tick is taken off after the revival, so the 2 s spent dead are not caught up.
  EXPECT_EQ(Levels().RemainLengthSeconds(), alive - 100);
}

TEST_F(GameLevelManagerTest, ZeroSecondLevelClearsAtTheFirstTickWithAFullBar) {
  Save(2, 2);
  StartGame();
  EnterRound();
  RunOneTick();
  EXPECT_EQ(CurrentStateName(), "GameStateCleared");
  // Elapsed time over length would be 0/0 for this level, so the bar needs a defined value, and
  // that value is full.
  EXPECT_FLOAT_EQ(View().progressBar->Value(), 1.0f) << "0 s level: the bar shows full";
}

// What each way back to the title leaves behind.
struct ResetCase {
  // The flags after the method pointer are the expected state of the title screen. progressKept
  // covers both the progress bar and the remaining time.
  const char* name;
  void (GameLevelManager::*reset)();
  bool retry;
  bool plantsKept;
  bool levelButtonsShown;
  bool progressKept;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetTest : public GameLevelManagerTest, public ::testing::WithParamInterface<ResetCase> {};

// Plays 3 s and then kills the nose, so each reset has a plant, some progress and a death to deal
// with. Without that, a reset that did nothing could pass some of the checks.
TEST_P(ResetTest, PutsTheSceneBackForTheTitle) {
  const ResetCase& c = GetParam();
  StartGame();
  EnterRound();
  RunSeconds(3.0);
  // Bar and time are recorded before the reset because a continue must leave both exactly as they
  // were.
  const float progress = View().progressBar->Value();
  const int remain = Levels().RemainLengthSeconds();
  ASSERT_GT(progress, 0.0f);
  ASSERT_EQ(Installer().enemySpawnManager.LiveFacades().size(), 1u);
  Installer().playerSpawnManager.Facade()->SetDead(true);

  (Levels().*c.reset)();
  RunFrames(1);

  const std::string where = c.name;
  EXPECT_EQ(Levels().IsRetryOrStartOver(), c.retry) << where;
  EXPECT_EQ(Installer().enemySpawnManager.LiveFacades().size(), c.plantsKept ? 1u : 0u) << where;
  EXPECT_EQ(View().prevButton->GetNode().ActiveSelf(), c.levelButtonsShown) << where;
  EXPECT_EQ(View().progressBar->Value(), c.progressKept ? progress : 0.0f) << where;
  // The full length is still Meadow's 30000 ms, even after NextGame, because no level was cleared
  // and the selection is still 0.
  EXPECT_EQ(Levels().RemainLengthSeconds(), c.progressKept ? remain : 30000) << where;
  EXPECT_FALSE(Installer().playerSpawnManager.Facade()->IsDead()) << where;
  EXPECT_TRUE(Panel().isFirstView) << where << ": settings panel closed";
  EXPECT_TRUE(View().fingerPointer->ActiveSelf()) << where;
}

// ContinueGame is the exception: it marks a retry, keeps the plants and progress and hides the
// level buttons. The other two return to a fresh title.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResetTest,
    ::testing::Values(
        ResetCase{"ResetGame", &GameLevelManager::ResetGame, false, false, true, false},
        ResetCase{"NextGame", &GameLevelManager::NextGame, false, false, true, false},
        ResetCase{"ContinueGame", &GameLevelManager::ContinueGame, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the path of a continue after a death: stop the plants, continue, go to the title, then
// start the round again. ContinueGame must come first, since it marks the next round as a resumed
// one.
TEST_F(GameLevelManagerTest, ResumedRoundKeepsPlantsAndShootsAtOnce) {
  StartGame();
  EnterRound();
  RunSeconds(2.0);
  // Kept so that the address can be compared later; a count of one alone would not reveal a plant
  // that had been replaced.
  EnemyFacade* plant = Installer().enemySpawnManager.LiveFacades().at(0);
  // A death stops the plants before the continue.
  Installer().enemySpawnManager.StopShots();
  // Confirms that stopping the shots really set the dance, so that finding it off later shows the
  // resumed round changed it.
  ASSERT_TRUE(plant->Anim()->GetBool("Dancing"));
  Levels().ContinueGame();
  States().ChangeState(StateObjects().gameStateTitle);
  EnterRound();
  ASSERT_EQ(Installer().enemySpawnManager.LiveFacades().size(), 1u);
  EXPECT_EQ(Installer().enemySpawnManager.LiveFacades().at(0), plant) << "a new plant was spawned";
  EXPECT_FALSE(plant->Anim()->GetBool("Dancing")) << "the resumed plant shoots at once";
  EXPECT_TRUE(plant->Anim()->GetBool("Idle"));
}

// Covers the gap between the tick that reaches 0 and the tick that clears, with a death falling in
// between.
TEST_F(GameLevelManagerTest, ContinueWithNoTimeLeftClearsAtTheNextTick) {
  StartGame();
  EnterRound();
  while (Levels().RemainLengthSeconds() > 0) RunOneTick();
  ASSERT_EQ(Levels().RemainLengthSeconds(), 0);
  PlayerFacade& nose = *Installer().playerSpawnManager.Facade();
  nose.SetDead(true);  // hit on the very tick that reached 0
  Installer().enemySpawnManager.StopShots();
  Levels().ContinueGame();
  States().ChangeState(StateObjects().gameStateTitle);
  EnterRound();
  // A remaining time of 0 must be kept as a real value here. Treating it as a round not yet
  // started would put back the full 30000 ms.
  EXPECT_EQ(Levels().RemainLengthSeconds(), 0) << "a continue must not grant a whole new round";
  RunOneTick();
  EXPECT_EQ(CurrentStateName(), "GameStateCleared");
}

// Level 3 has a single plant with an empty pattern list. It still counts as live, but its anchor
// stays empty, so code that reads an anchor must allow for plants without one.
TEST_F(GameLevelManagerTest, PlantWithoutShotPatternsIsSpawnedButNotPlaced) {
  Save(3, 3);
  StartGame();
  EnterRound();
  ASSERT_EQ(Installer().enemySpawnManager.LiveFacades().size(), 1u);
  EXPECT_FALSE(Installer().enemySpawnManager.LiveFacades()[0]->Anchor().has_value());
}

TEST_F(GameLevelManagerTest, DebugDeleteActsOnItsFirstPressOnly) {
  Save(3, 3);
  StartGame(/*debugPanel=*/true);
  Debug().deleteButton->Click();
  EXPECT_EQ(SavedCleared(), 0);
  EXPECT_EQ(SavedSelected(), 3) << "the selection is left alone";
  // Puts a non-zero value back. Otherwise both presses would leave 0 and a second delete could not
  // be noticed.
  Installer().saveDataManager.SetIntData(SaveDataManager::SaveKey::ClearedLevel, 2);
  Debug().deleteButton->Click();
  EXPECT_EQ(SavedCleared(), 2) << "a second press deleted again";
}

// Negative saved values count as 0 when read, and the player still gets a playable first level.
TEST_F(GameLevelManagerTest, NegativeSavedValuesPlayTheFirstLevel) {
  Save(-5, -2);
  StartGame();
  EXPECT_EQ(Levels().GetClearedLevel(), 0);
  EXPECT_EQ(Levels().GetSelectedLevel(), 0);
  EXPECT_EQ(View().levelText->text, "Meadow");
  EXPECT_EQ(Levels().GetSecondsLength(), 30000);
  // The warning is written while the scene starts, so this relies on StartGame turning on log
  // capture beforehand. Matching part of the line leaves the rest of its wording free.
  bool warned = false;
  for (const std::string& line : engine_->log.Captured()) {
    warned = warned || line.find("saved ClearedLevel is -5") != std::string::npos;
  }
  EXPECT_TRUE(warned) << "no warning about the negative saved value";
}

}  // namespace
}  // namespace quenby::testing
