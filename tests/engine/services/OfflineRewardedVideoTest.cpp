/*
 * Drives the offline rewarded video through loading, showing, closing and forced outcomes, and
 * checks the exact order of the events it raises. Most tests call Advance directly in 1/60 s
 * frames through a shared fixture, while the last one attaches the video to an Engine and works
 * its screen by touch. Events collect in a Recorder whose list is emptied at each look, so every
 * expectation covers just the steps since the previous one. The look, load time and callbacks are
 * set before Init.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "engine/ui/Button.h"

namespace quenby::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two 2 s slides crossfading for 0.5 s: a 3.5 s video.
OfflineRewardedVideo::Look TwoSlides() {
  OfflineRewardedVideo::Look look;
  look.slides = {{"art/vantle_promo.png", 2.0f, 1.0f, 1.1f, {0, 0}, {10, 0}},
                 {"art/skerrow_promo.png", 2.0f, 1.1f, 1.0f, {0, 0}, {-10, 0}}};
  look.crossfadeSeconds = 0.5f;
  look.pictureSizePx = {720, 1280};
  look.closeTexture = "art/icon_close.png";
  look.closeSizePx = 80;
  look.closeMarginPx = {60, 60};
  look.progressSizePx = {560, 20};
  look.progressBottomPx = 80;
  look.sortingOrder = 100;
  return look;
}

struct Recorder {
  std::vector<std::string> events;
  // Each callback captures this, so the Recorder must stay at its address for as long as the video
  // may still raise events.
  OfflineRewardedVideo::Events Events() {
    OfflineRewardedVideo::Events e;
    e.opened = [this] { events.push_back("opened"); };
    e.closed = [this] { events.push_back("closed"); };
    e.availabilityChanged = [this](bool a) {
      events.push_back(std::string("available:") + (a ? "true" : "false"));
    };
    e.started = [this] { events.push_back("started"); };
    e.ended = [this] { events.push_back("ended"); };
    e.rewarded = [this](const std::string& p) { events.push_back("rewarded:" + p); };
    e.showFailed = [this](const std::string& error) { events.push_back("failed:" + error); };
    return e;
  }
  // Hands over the list and leaves an empty one behind, so an event that was already checked
  // cannot satisfy a later expectation.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

struct Sdk : ::testing::Test {
  // Declaration order matters here: sdk is built from log, and as the last member it is destroyed
  // first, while the recorder its callbacks point to still exists.
  Log log;
  Recorder recorder;
  OfflineRewardedVideo sdk{log};

  void SetUp() override {
    log.OpenFile("/dev/null");  // keeps the test output readable
    sdk.SetLook(TwoSlides());
    sdk.LoadSeconds = 1.5f;
    sdk.SetEvents(recorder.Events());
    sdk.Init("1a2b3c4d", {"rewardedVideo"});
  }
  // Advances like the engine does: whole frames of 1/60 s.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) sdk.Advance(kFrameSeconds);
  }
  // Runs out the load, 90 frames / 60 = 1.5 s, and drops the resulting "available:true" so that
  // tests start with an empty list.
  void Ready() {
    Frames(90);
    recorder.Take();
  }
};

TEST_F(Sdk, LoadsForLoadSecondsThenIsAvailable) {
  Frames(89);
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable()) << "after 89 frames of a 1.5 s load";
  EXPECT_THAT(recorder.Take(), IsEmpty());
  Frames(1);
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable()) << "after 90 frames";
  EXPECT_THAT(recorder.Take(), ElementsAre("available:true"));
}

TEST_F(Sdk, RewardIsPaidOnlyAtTheEnd) {
  Ready();
  sdk.ShowRewardedVideo("Replay");
  EXPECT_THAT(recorder.Take(), ElementsAre("opened", "available:false", "started"));
  ASSERT_DOUBLE_EQ(sdk.VideoSeconds(), 3.5);
  Frames(209);  // 3.483 s
  EXPECT_TRUE(sdk.IsShowing());
  EXPECT_THAT(recorder.Take(), IsEmpty()) << "one frame before the end";
  // Frame 210 reaches 210 / 60 = 3.5 s, the full length. The reward is raised before "ended" and
  // "closed".
  Frames(1);
  EXPECT_FALSE(sdk.IsShowing());
  EXPECT_THAT(recorder.Take(), ElementsAre("rewarded:Replay", "ended", "closed"));
  Frames(90);
  EXPECT_THAT(recorder.Take(), ElementsAre("available:true")) << "it loads again after a show";
}

TEST_F(Sdk, ClosingEarlyPaysNothing) {
  Ready();
  sdk.ShowRewardedVideo("Replay");
  recorder.Take();
  Frames(120);
  sdk.ForceClose();
  EXPECT_THAT(recorder.Take(), ElementsAre("closed"));
  // 5 s is longer than the 1.5 s left of the closed video plus the 1.5 s load, so a reward still
  // pending would show up in this window.
  Frames(300);
  EXPECT_THAT(recorder.Take(), ElementsAre("available:true"))
      << "no late reward, only the next video loading";
}

TEST_F(Sdk, ForcedFailureWhileShowingOrOnTheNextShow) {
  Ready();
  sdk.ShowRewardedVideo("Replay");
  recorder.Take();
  // During a show the failure takes effect at once and replaces "closed". With nothing showing it
  // is kept for the next show, as the second half checks.
  sdk.ForceFail();
  EXPECT_THAT(recorder.Take(), ElementsAre("failed:Forced failure"));
  EXPECT_FALSE(sdk.IsShowing());

  Frames(90);
  recorder.Take();
  sdk.ForceFail();
  EXPECT_THAT(recorder.Take(), IsEmpty()) << "nothing asked for a video yet";
  sdk.ShowRewardedVideo("Replay");
  EXPECT_THAT(recorder.Take(), ElementsAre("failed:Forced failure"));
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable()) << "the loaded video is still there";
}

TEST_F(Sdk, HeldUnavailableNeverLoadsUntilReleased) {
  // Held back before the first frame, so 600 frames (10 s) pass without the 1.5 s load ever
  // finishing.
  sdk.SetAvailable(false);
  Frames(600);
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
  sdk.ShowRewardedVideo("Replay");
  EXPECT_THAT(recorder.Take(), ElementsAre("failed:No video available"));
  // Releasing the hold makes a video available immediately, with no frame advanced in between.
  sdk.SetAvailable(true);
  EXPECT_THAT(recorder.Take(), ElementsAre("available:true"));
  sdk.ForceReward();
  EXPECT_THAT(recorder.Take(), IsEmpty()) << "a forced reward needs a video showing";
  sdk.ShowRewardedVideo("Replay");
  sdk.ForceReward();
  EXPECT_THAT(recorder.Take(), ElementsAre("opened", "available:false", "started",
                                           "rewarded:Replay", "ended", "closed"));
}

// The video's own screen: it covers the game, takes every touch, and its close button
// ends the video without reward.
TEST(OfflineRewardedVideoScreen, CapturesTouchesAndClosesFromItsButton) {
  Log log;
  log.OpenFile("/dev/null");  // keeps the test output readable
  OfflineRewardedVideo sdk(log);
  Engine engine(Platform{});
  sdk.SetLook(TwoSlides());
  sdk.Attach(engine);
  Recorder recorder;
  sdk.SetEvents(recorder.Events());
  sdk.LoadSeconds = 0.5f;
  sdk.Init("1a2b3c4d", {"rewardedVideo"});
  engine.Start();
  // 30 frames of 1/60 s match the 0.5 s load time. Nothing calls sdk.Advance here, so the engine
  // must be doing it.
  for (int i = 0; i < 30; ++i) engine.RunFrame({});
  ASSERT_TRUE(sdk.IsRewardedVideoAvailable()) << "loading runs on the engine's frames";
  sdk.ShowRewardedVideo("Replay");
  recorder.Take();

  // A point well away from the close button, which the checks below place right of x 540 and above
  // y 200.
  InputEvent down{InputEventKind::PointerDown, 0, {360, 900}};
  EXPECT_TRUE(engine.ui.HandlePointer(down)) << "a touch on the video must not reach the game";
  InputEvent up{InputEventKind::PointerUp, 0, {360, 900}};
  engine.ui.HandlePointer(up);

  Node* close = engine.scene.Find("HouseVideoClose");
  ASSERT_NE(close, nullptr);
  const auto centre = engine.ui.WidgetCentre(*close);
  ASSERT_TRUE(centre.has_value());
  EXPECT_GT(centre->x, 540.0f) << "close button sits top right";
  EXPECT_LT(centre->y, 200.0f) << "close button sits top right";
  engine.RunFrame({{InputEventKind::PointerDown, 0, *centre}});
  engine.RunFrame({{InputEventKind::PointerUp, 0, *centre}});
  EXPECT_THAT(recorder.Take(), ElementsAre("closed"));
  EXPECT_FALSE(engine.scene.Find("HouseVideo")->ActiveSelf()) << "the screen goes away";
  // The same touch that the video captured earlier is sent again, so the different answer comes
  // from the screen having gone.
  EXPECT_FALSE(engine.ui.HandlePointer(down)) << "afterwards touches reach the game again";
}

}  // namespace
}  // namespace quenby::engine
