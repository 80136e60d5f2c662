// The game states' buttons and timers on a real scene: actions guarded by their state,
// the throttled review link, the cleared haptic and a countdown of one second.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/GameStateCleared.h"
#include "flow/GameStateGameOver.h"
#include "flow/GameStateWaitForReplay.h"
#include "ui/GameView.h"

namespace quenby::testing {
namespace {

// Drives the game's states through a running game and checks which state a button press, a timer
// or an ad event leaves current. A test starts the game, enters the states it needs in order
// through ChangeState and moves time on with RunSeconds. The outcome is read from the current
// state's name, the captured log, the recorded haptics and opened URLs, and the view's widgets.
// LogCount matches whole lines, so a longer line that merely contains the text doesn't count.
class GameStatesTest : public GameFixture {
 protected:
  size_t LogCount(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : engine_->log.Captured()) n += line == text ? 1 : 0;
    return n;
  }
};

TEST_F(GameStatesTest, RestartAndNextActOnlyInTheirOwnState) {
  StartGame();
  // Both calls arrive in the title state, so the state must stay and no reset may be logged.
  StateObjects().gameStateGameOver.RestartGame();
  StateObjects().gameStateCleared.NextGame();
  EXPECT_EQ(CurrentStateName(), "GameStateTitle");
  EXPECT_EQ(LogCount("Reset Game"), 0u);

  States().ChangeState(StateObjects().gameStateGame);
  States().ChangeState(StateObjects().gameStateWaitForReplay);
  StateObjects().gameStateGameOver.RestartGame();
  EXPECT_EQ(CurrentStateName(), "GameStateWaitForReplay") << "restart during the countdown";

  StateObjects().gameStateWaitForReplay.GameOver();
  ASSERT_EQ(CurrentStateName(), "GameStateGameOver");
  StateObjects().gameStateGameOver.RestartGame();
  EXPECT_EQ(CurrentStateName(), "GameStateTitle");
  // One reset in total: the calls made in the title and during the countdown must have added none.
  EXPECT_EQ(LogCount("Reset Game"), 1u);
}

TEST_F(GameStatesTest, ClearPlaysTheSuccessHapticAndReviewOpensTheStorePageThrottled) {
  StartGame();
  States().ChangeState(StateObjects().gameStateGame);
  Levels().SetCleared();
  ASSERT_EQ(CurrentStateName(), "GameStateCleared");
  // Calling back() on an empty vector is undefined, so this check has to stop the test first.
  ASSERT_FALSE(haptics_.played.empty());
  EXPECT_EQ(haptics_.played.back(), engine::HapticKind::Success);

  const std::string store = "https://apps.orvane.example/quenby/android";
  View().reviewButton->Click();
  View().reviewButton->Click();
  EXPECT_EQ(urls_.opened, std::vector<std::string>{store}) << "a second press within 0.5 s";
  RunSeconds(0.5);
  View().reviewButton->Click();
  EXPECT_EQ(urls_.opened.size(), 2u) << "a press after the interval";
  EXPECT_EQ(CurrentStateName(), "GameStateCleared") << "the review link changes no state";
}

TEST_F(GameStatesTest, CountdownOfOneSecondEndsAtTheFirstTick) {
  EditData("settings.json", "\"countDownTimes\": 10", "\"countDownTimes\": 1");
  StartGame();
  States().ChangeState(StateObjects().gameStateGame);
  States().ChangeState(StateObjects().gameStateWaitForReplay);
  // 0.9 s stops short of the only tick; the later 0.2 s brings the total to 1.1 s, just past it.
  RunSeconds(0.9);
  EXPECT_EQ(CurrentStateName(), "GameStateWaitForReplay");
  EXPECT_FALSE(View().countDownText->enabled) << "something of the countdown shows early";
  RunSeconds(0.2);
  EXPECT_EQ(CurrentStateName(), "GameStateGameOver");
  EXPECT_EQ(View().countDownText->text, "GAME\nOVER");
  EXPECT_FALSE(View().skipButton->GetNode().ActiveSelf());
}

TEST_F(GameStatesTest, VideoFailureEndsTheCountdownInGameOver) {
  StartGame();
  States().ChangeState(StateObjects().gameStateGame);
  States().ChangeState(StateObjects().gameStateWaitForReplay);
  RunSeconds(2.0);
  scene_->Ads().RewardedVideoAdShowFailedEvent("no fill");
  EXPECT_EQ(CurrentStateName(), "GameStateGameOver");
  // Time must run on here, or a countdown still ticking would have no chance to overwrite the
  // text.
  RunSeconds(3.0);
  EXPECT_EQ(View().countDownText->text, "GAME\nOVER") << "the countdown ran on after it ended";
}

}  // namespace
}  // namespace quenby::testing
