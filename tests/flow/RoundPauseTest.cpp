// The pause of a running round on a real scene: everything stands while held and goes on
// from there, the count needs the finger on the screen, the lift switch, giving up for
// the title, and the pause offered only while a round runs.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/RoundPause.h"
#include "player/PlayerFacade.h"
#include "ui/GameView.h"

namespace quenby::testing {
namespace {

using Phase = RoundPause::Phase;

// Plays a round with pollen in flight through the real scene and checks what RoundPause holds
// still, when it lets go and when it refuses to pause. StartRound brings a test into the round
// with the finger down, and Now and ExpectSame compare the game before and after a stretch of held
// frames. The phases go from Playing to Menu, then through WaitForFinger and CountDown back to
// Playing. The engine's hold follows a phase change by up to a frame, so tests run a frame between
// the two checks.
class RoundPauseTest : public GameFixture {
 protected:
  // The constructor runs before the test body, so the edit is in place by the time StartGame is
  // called.
  RoundPauseTest() {
    // Meadow's cedar fires, so there is pollen in flight to watch.
    EditData("levels.json", "\"bulletNum\": 0", "\"bulletNum\": 3, \"afterDelay\": 0.5");
  }
  RoundPause& Pause() const { return Installer().roundPause; }
  // On the title until the face has slid in, then a touch on it starts the round; the
  // finger stays down and takes the nose to the lower left, out of the pollen's way.
  void StartRound() {
    StartGame();
    RunSeconds(1.0);
    Down(NoseOnScreen());
    ASSERT_EQ(CurrentStateName(), "GameStateGame");
    MoveTo({110, 1100});
    // Kept so that a later Up or Down happens where the finger really is; a lift elsewhere would
    // add a move of its own.
    finger_ = {110, 1100};
  }
  // A copy of the game's state at one moment, so that two moments can be compared after the engine
  // has moved on.
  struct Still {
    double seconds;
    int32_t remain;
    size_t bullets;
    std::vector<engine::Vec2> bulletPlaces;
    engine::Vec3 nose;
    engine::Vec3 camera;
  };
  Still Now() const {
    // The values follow the order of Still's fields. The empty braces keep the place of
    // bulletPlaces, which is filled below from the flights in the pool's own order.
    Still s{engine_->clock.seconds,
            Levels().RemainLengthSeconds(),
            engine_->bullets.LiveCount(),
            {},
            Installer().playerSpawnManager.Facade()->GetNode().WorldPosition(),
            engine_->MainCamera().GetNode().WorldPosition()};
    engine_->bullets.ForEachFlight(
        [&](const engine::BulletPool::Flight& f) { s.bulletPlaces.push_back(f.position); });
    return s;
  }
  // Compares doubles and floats exactly on purpose: while the game is held nothing may be stepped,
  // so even a tiny drift is a failure.
  static void ExpectSame(const Still& a, const Still& b, const char* when) {
    EXPECT_EQ(a.seconds, b.seconds) << when << ": the game clock moved";
    EXPECT_EQ(a.remain, b.remain) << when << ": the round timer ran";
    EXPECT_EQ(a.bullets, b.bullets) << when << ": pollen came or went";
    EXPECT_EQ(a.bulletPlaces.size(), b.bulletPlaces.size()) << when;
    // A different number of grains is reported above without stopping the test, so the loop ends
    // at the shorter list to stay within both.
    for (size_t i = 0; i < std::min(a.bulletPlaces.size(), b.bulletPlaces.size()); ++i) {
      EXPECT_EQ(a.bulletPlaces[i].x, b.bulletPlaces[i].x) << when << ": grain " << i << " flew";
      EXPECT_EQ(a.bulletPlaces[i].y, b.bulletPlaces[i].y) << when << ": grain " << i << " flew";
    }
    EXPECT_EQ(a.nose.x, b.nose.x) << when << ": the nose moved";
    EXPECT_EQ(a.nose.y, b.nose.y) << when << ": the nose moved";
  }
  engine::Vec2 finger_;
};

TEST_F(RoundPauseTest, EverythingStandsWhilePausedAndGoesOnFromWhereItStood) {
  StartRound();
  RunSeconds(1.5);
  // Without a grain in flight, the later comparisons of places would pass on two empty lists.
  ASSERT_GT(engine_->bullets.LiveCount(), 0u) << "the cedar should have fired by now";
  EXPECT_TRUE(View().pauseButton->GetNode().ActiveInHierarchy());
  Up(finger_);  // the switch is off: the round runs on with the finger up
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Playing);
  Tap(*View().pauseButton);
  ASSERT_EQ(Pause().CurrentPhase(), Phase::Menu);
  EXPECT_TRUE(View().pauseMenu->ActiveInHierarchy());
  EXPECT_FALSE(View().pauseButton->GetNode().ActiveSelf());
  // The tap changes the phase, but the snapshot has to wait for the hold itself, or the clock
  // could still gain a frame after it.
  RunFrames(1);
  ASSERT_TRUE(engine_->Held());
  const Still paused = Now();
  RunSeconds(5.0);
  ExpectSame(paused, Now(), "on the pause screen");
  EXPECT_EQ(CurrentStateName(), "GameStateGame");

  Tap(*View().resumeButton);
  EXPECT_EQ(Pause().CurrentPhase(), Phase::WaitForFinger);
  EXPECT_FALSE(View().pauseMenu->ActiveInHierarchy());
  EXPECT_TRUE(View().resumeHint->GetNode().ActiveInHierarchy());
  RunSeconds(10.0);
  EXPECT_EQ(Pause().CurrentPhase(), Phase::WaitForFinger) << "it went on without a finger";
  ExpectSame(paused, Now(), "waiting for the finger");

  // Well to the right of the 110 where the finger was lifted. The nose must ignore the new place
  // while held and go there afterwards, which the last check relies on.
  Down({600, 1000});
  EXPECT_EQ(Pause().CurrentPhase(), Phase::CountDown);
  // The count shows the seconds still to go: 3 at the touch, 2 after one second, 1 after two, and
  // the round goes on after three.
  EXPECT_EQ(View().resumeCountText->text, "3");
  RunSeconds(1.0);
  EXPECT_EQ(View().resumeCountText->text, "2");
  RunSeconds(1.0);
  EXPECT_EQ(View().resumeCountText->text, "1");
  ExpectSame(paused, Now(), "counting");
  RunSeconds(1.0);
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Playing);
  EXPECT_FALSE(View().resumeCountText->GetNode().ActiveSelf());
  RunFrames(1);
  EXPECT_FALSE(engine_->Held());
  // Nothing was caught up: one frame on, the game is one frame further than it stood.
  const Still after = Now();
  // About 18 s of frames passed while held (5 + 10 + 3). If any of that were caught up, the
  // difference would be far more than one frame.
  EXPECT_NEAR(after.seconds - paused.seconds, 1.0 / 60.0, 1e-9);
  EXPECT_EQ(after.remain, paused.remain);
  EXPECT_TRUE(View().pauseButton->GetNode().ActiveSelf()) << "the pause is offered again";
  RunSeconds(1.0);
  EXPECT_LT(Levels().RemainLengthSeconds(), paused.remain) << "the round timer runs again";
  const engine::Vec3 nose = Installer().playerSpawnManager.Facade()->GetNode().WorldPosition();
  EXPECT_GT(nose.x, paused.nose.x) << "the nose follows the finger put back on the right";
}

TEST_F(RoundPauseTest, AFingerLiftedDuringTheCountStopsItUntilTheFingerIsBack) {
  StartRound();
  RunSeconds(0.5);
  Up(finger_);
  // The banner must still be up at the pause, or the check that pausing hides it would prove
  // nothing. That is why only half a second is run before.
  ASSERT_TRUE(View().levelBanner->ActiveInHierarchy()) << "the level is still announced";
  Tap(*View().pauseButton);
  EXPECT_FALSE(View().levelBanner->ActiveInHierarchy()) << "the banner over the pause screen";
  Tap(*View().resumeButton);
  Down({300, 900});
  RunSeconds(1.5);
  // One and a half seconds in, the 3 has had its second and the 2 is halfway through.
  EXPECT_EQ(View().resumeCountText->text, "2");
  Up({300, 900});
  EXPECT_EQ(Pause().CurrentPhase(), Phase::WaitForFinger);
  EXPECT_FALSE(View().resumeCountText->GetNode().ActiveSelf());
  RunSeconds(3.0);
  EXPECT_TRUE(engine_->Held());
  Down({300, 900});
  EXPECT_EQ(View().resumeCountText->text, "3") << "the count starts again from the top";
  // Still held at 2.9 s and free at 3.1 s, so the full three seconds are counted again. A count
  // that kept its first 1.5 s would have ended long before.
  RunSeconds(2.9);
  EXPECT_TRUE(engine_->Held());
  RunSeconds(0.2);
  EXPECT_FALSE(engine_->Held());
  EXPECT_EQ(Pause().CountLeft(), 0);
}

TEST_F(RoundPauseTest, TheLiftSwitchPausesOnALiftDuringARound) {
  StartRound();
  EXPECT_FALSE(scene_->Switches().IsOn("pauseOnLiftSwitch")) << "the switch starts off";
  RunSeconds(0.5);
  Up(finger_);
  RunSeconds(0.5);
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Playing) << "a lift paused with the switch off";
  EXPECT_FALSE(engine_->Held());

  // The finger goes back down before the switch is turned on, so only the next lift can pause.
  Down(finger_);
  scene_->Switches().Set("pauseOnLiftSwitch", true);
  RunSeconds(0.5);
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Playing) << "the finger is still down";
  const double lifted = engine_->clock.seconds;
  Up(finger_);
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Menu);
  RunSeconds(1.0);
  EXPECT_TRUE(engine_->Held());
  EXPECT_NEAR(engine_->clock.seconds, lifted + 1.0 / 60.0, 1e-9)
      << "the frame of the lift ends, then the game stands";
  // The count brings the finger back down, so the round goes on without pausing again.
  Tap(*View().resumeButton);
  Down(finger_);
  // Three seconds for the count and half a second more, in which a second pause would show.
  RunSeconds(3.5);
  EXPECT_FALSE(engine_->Held());
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Playing);
}

TEST_F(RoundPauseTest, ANoseThatIsHitHasNoRoundToPause) {
  StartRound();
  scene_->Switches().Set("pauseOnLiftSwitch", true);
  // The nose is set dead directly, without a change of state, so the refusal has to come from the
  // nose and not from having left the round.
  Installer().playerSpawnManager.Facade()->SetDead(true);
  Up(finger_);
  RunFrames(1);
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Playing) << "a lift paused with the nose dead";
  EXPECT_FALSE(View().pauseButton->GetNode().ActiveSelf()) << "offered with the nose dead";
  // Called past the hidden button: Pause itself must refuse, not only the view.
  Pause().Pause();
  RunFrames(1);
  EXPECT_FALSE(engine_->Held());
}

TEST_F(RoundPauseTest, GivingUpEndsTheRoundForTheTitleWithoutAContinueOffer) {
  StartRound();
  RunSeconds(1.5);
  // What a whole round of this level has left at its start; after 1.5 s of play, only a reset
  // brings the value back to it.
  const int32_t full = 30000;
  Up(finger_);
  Tap(*View().pauseButton);
  RunFrames(1);
  Tap(*View().pauseTitleButton);
  EXPECT_EQ(CurrentStateName(), "GameStateTitle");
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Playing);
  EXPECT_FALSE(View().pauseMenu->ActiveInHierarchy());
  EXPECT_FALSE(View().continueButton->GetNode().ActiveSelf()) << "a continue was offered";
  EXPECT_EQ(Levels().RemainLengthSeconds(), full);
  // True would mean that a round is kept to be resumed, as after a continue.
  EXPECT_FALSE(Levels().IsRetryOrStartOver());
  EXPECT_EQ(engine_->bullets.LiveCount(), 0u);
  EXPECT_TRUE(Installer().enemySpawnManager.LiveFacades().empty()) << "the plants stayed";
  EXPECT_EQ(SavedCleared(), 0);
  // The title is reached at once, but the hold is checked a frame later.
  RunFrames(1);
  EXPECT_FALSE(engine_->Held());
  EXPECT_TRUE(View().prevButton->GetNode().ActiveSelf()) << "the level selector is back";
  // A new touch starts a fresh round of the same level.
  RunSeconds(1.0);
  Down(NoseOnScreen());
  EXPECT_EQ(CurrentStateName(), "GameStateGame");
  RunFrames(2);
  EXPECT_FALSE(Installer().enemySpawnManager.LiveFacades().empty());
}

TEST_F(RoundPauseTest, ThePauseIsOfferedOnlyWhileARoundRuns) {
  StartGame();
  RunSeconds(1.0);
  EXPECT_FALSE(View().pauseButton->GetNode().ActiveSelf()) << "on the title";
  Pause().Pause();
  EXPECT_FALSE(engine_->Held()) << "the title paused";
  // With nothing paused, Resume and GiveUp must leave both the state and the phase alone.
  Pause().Resume();
  Pause().GiveUp();
  EXPECT_EQ(CurrentStateName(), "GameStateTitle");
  EXPECT_EQ(Pause().CurrentPhase(), Phase::Playing);

  // Enters the round directly, without a touch, and clears it at once, so the frame after has to
  // show the cleared screen without the button.
  States().ChangeState(StateObjects().gameStateGame);
  Levels().SetCleared();
  RunFrames(1);
  EXPECT_EQ(CurrentStateName(), "GameStateCleared");
  EXPECT_FALSE(View().pauseButton->GetNode().ActiveSelf()) << "on the cleared screen";
}

// On a touch screen the steering finger may stay down while another taps the pause:
// going on then counts at once, the first finger already where it steers from.
TEST_F(RoundPauseTest, ASecondFingerPausesAndTheFirstOneCountsAtOnce) {
  StartRound();
  RunSeconds(0.5);
  const engine::Vec2 pause = *engine_->ui.WidgetCentre(View().pauseButton->GetNode());
  // The second finger's events are sent by hand under their own pointer number, while the finger
  // from StartRound is never lifted.
  Frame({Pointer(engine::InputEventKind::PointerDown, pause, 1)});
  Frame({Pointer(engine::InputEventKind::PointerUp, pause, 1)});
  ASSERT_EQ(Pause().CurrentPhase(), Phase::Menu);
  const engine::Vec2 resume = *engine_->ui.WidgetCentre(View().resumeButton->GetNode());
  Frame({Pointer(engine::InputEventKind::PointerDown, resume, 1)});
  Frame({Pointer(engine::InputEventKind::PointerUp, resume, 1)});
  RunFrames(1);
  // No new touch was sent to the face: the finger that stayed down is enough to pass
  // WaitForFinger.
  EXPECT_EQ(Pause().CurrentPhase(), Phase::CountDown);
  RunSeconds(3.0);
  EXPECT_FALSE(engine_->Held());
}

TEST_F(RoundPauseTest, TheBackKeyQuitsAPausedRound) {
  StartRound();
  Up(finger_);
  Tap(*View().pauseButton);
  RunFrames(1);
  ASSERT_TRUE(engine_->Held());
  engine::InputEvent key;
  key.kind = engine::InputEventKind::KeyUp;
  key.key = engine::kKeyEscape;
  // Sent while the engine is held, so input must still be handled when the game stands.
  Frame({key});
  EXPECT_EQ(application_.quits, 1);
}

}  // namespace
}  // namespace quenby::testing
