/*
 * Checks the rewarded video service against a scripted SDK, then once against the offline SDK, and
 * checks how its keys are loaded from ads.json. In the scripted tests SDK calls, log lines and
 * subscriber callbacks land in one shared list, so a single comparison proves both what happened
 * and in which order. A test usually initializes the service, which hands its event handlers to
 * the SDK, empties the list, fires an event or runs a frame, and compares what was added. The
 * offline test drives whole frames instead and reads the engine's captured log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "services/AdManager.h"
#include "services/AdManagerBuilder.h"
#include "support/RecordingPlatform.h"
#include "support/TempFolder.h"

namespace quenby {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The calls the service makes, in one list with the log lines, so their order shows.
struct Timeline {
  std::vector<std::string> entries;
};

class FakeSdk : public engine::IRewardedVideoSdk {
 public:
  explicit FakeSdk(Timeline& t) : t_(t) {}
  void SetEvents(Events e) override {
    events = std::move(e);
    t_.entries.push_back("sdk SetEvents");
  }
  void Init(const std::string& key, const std::vector<std::string>& units) override {
    // Units are joined with no separator, so a single unit reads as [rewardedVideo] but two would
    // run together in the expected entry.
    std::string list;
    for (const auto& u : units) list += u;
    t_.entries.push_back("sdk Init " + key + " [" + list + "]");
  }
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo(const std::string& placement) override {
    t_.entries.push_back("sdk Show " + placement);
  }
  void ValidateIntegration() override { t_.entries.push_back("sdk ValidateIntegration"); }
  void OnApplicationPause(bool paused) override {
    t_.entries.push_back(std::string("sdk Pause ") + (paused ? "true" : "false"));
  }
  // Kept public so that a test can fire an SDK event by hand. The handlers arrive through
  // SetEvents, which is why tests that fire events call Initialize first.
  Events events;
  bool available = false;

 private:
  Timeline& t_;
};

// Member order matters: the engine is built from a platform that points at sdk and app, and the
// service is built from the engine. Destruction runs in reverse, so the engine goes before the
// objects it points to.
struct AdManagerTest : ::testing::Test {
  Timeline timeline;
  FakeSdk sdk{timeline};
  quenby::testing::RecordingApplication app;
  engine::Engine engine{MakePlatform()};
  AdManager& ads = CreateAdManager(engine, AdManager::Config{"0a1b2c3d", "4e5f6a7b"});

  engine::Platform MakePlatform() {
    engine::Platform p;
    p.rewardedVideo = &sdk;
    p.application = &app;
    return p;
  }
  void SetUp() override {
    engine.log.OpenFile("/dev/null");
    // The sink is attached after the service has been created, so the timeline starts with what a
    // test itself causes.
    engine.log.AddSink([this](engine::LogLevel, std::string_view line) {
      timeline.entries.push_back("log " + std::string(line));
    });
  }
  // Returns the entries and leaves the list empty, so each comparison covers only what happened
  // since the previous Take.
  std::vector<std::string> Take() { return std::exchange(timeline.entries, {}); }
};

// The handlers must be set before Init. The "init finished" line comes before the SDK's Init call,
// and the exact list pins that order.
TEST_F(AdManagerTest, InitializeStartsTheSdkOnceWithTheAndroidKey) {
  EXPECT_FALSE(ads.isAdInit);
  ads.Initialize();
  EXPECT_TRUE(ads.isAdInit);
  EXPECT_EQ(ads.appKey, "4e5f6a7b");
  EXPECT_THAT(Take(), ElementsAre("sdk SetEvents", "log Rewarded video SDK init finished",
                                  "sdk Init 4e5f6a7b [rewardedVideo]", "sdk ValidateIntegration"));
  ads.Initialize();
  EXPECT_THAT(Take(), IsEmpty()) << "a second Initialize must do nothing";
}

// The cancel subscriber is there to prove a reward leaves it alone. Subscribers run between the
// two log lines.
TEST_F(AdManagerTest, ReplayRewardCallsEverySubscriberOnceInOrder) {
  ads.Initialize();
  ads.rewardReplay.Add([this] { timeline.entries.push_back("first"); });
  ads.rewardReplay.Add([this] { timeline.entries.push_back("second"); });
  ads.rewardCancel.Add([this] { timeline.entries.push_back("cancel"); });
  Take();
  sdk.events.rewarded("Replay");
  EXPECT_THAT(Take(), ElementsAre("log Movie Finished : Replay", "first", "second", "log Replay"));
}

TEST_F(AdManagerTest, OnlyTheExactReplayPlacementContinues) {
  ads.Initialize();
  ads.rewardReplay.Add([this] { timeline.entries.push_back("replay"); });
  Take();
  // Differences in case, a trailing space, another placement and an empty name each log the finish
  // but must not reach the replay subscriber.
  for (const char* placement : {"replay", "REPLAY", "Replay ", "DefaultRewardedVideo", ""}) {
    sdk.events.rewarded(placement);
    EXPECT_THAT(Take(), ElementsAre("log Movie Finished : " + std::string(placement)))
        << "placement \"" << placement << "\"";
  }
}

// Six events give five lines: started logs nothing, and the exact match would fail if it did.
TEST_F(AdManagerTest, SdkEventsBecomeTheirLogLines) {
  ads.Initialize();
  Take();
  sdk.events.opened();
  sdk.events.availabilityChanged(true);
  sdk.events.availabilityChanged(false);
  sdk.events.started();
  sdk.events.ended();
  sdk.events.closed();
  EXPECT_THAT(Take(), ElementsAre("log Call RewardedVideoAdOpenedEvent",
                                  "log Call RewardedVideoAvailabilityChangedEvent : True",
                                  "log Call RewardedVideoAvailabilityChangedEvent : False",
                                  "log Call RewardedVideoAdEndedEvent",
                                  "log Call RewardedVideoAdClosedEvent"));
}

TEST_F(AdManagerTest, ShowFailureCancels) {
  ads.Initialize();
  ads.rewardCancel.Add([this] { timeline.entries.push_back("cancel"); });
  Take();
  sdk.events.showFailed("No fill");
  EXPECT_THAT(Take(), ElementsAre("log Call RewardedVideoAdShowFailedEvent : No fill", "cancel",
                                  "log Cancel"));
}

// With no video available the request is dropped without an SDK call or a log line.
TEST_F(AdManagerTest, ShowsOnlyWhenAVideoIsReady) {
  ads.Initialize();
  Take();
  ads.ShowRewardVideoAd("Replay");
  EXPECT_THAT(Take(), IsEmpty());
  sdk.available = true;
  ads.ShowRewardVideoAd("Replay");
  EXPECT_THAT(Take(), ElementsAre("sdk Show Replay"));
}

TEST_F(AdManagerTest, EscapeReleasedQuitsBeforeAndAfterStartUp) {
  const engine::InputEvent down{engine::InputEventKind::KeyDown, 0, {}, engine::kKeyEscape};
  const engine::InputEvent up{engine::InputEventKind::KeyUp, 0, {}, engine::kKeyEscape};
  const engine::InputEvent otherKey{engine::InputEventKind::KeyUp, 0, {}, engine::kKeyReturn};
  engine.RunFrame({down});
  engine.RunFrame({otherKey});
  EXPECT_EQ(app.quits, 0) << "pressing escape, or releasing another key, quits nothing";
  engine.RunFrame({up});
  EXPECT_EQ(app.quits, 1);
  engine.Start();
  // Press and release within one frame still count as one quit.
  engine.RunFrame({down, up});
  EXPECT_EQ(app.quits, 2);
  engine.RunFrame({});
  EXPECT_EQ(app.quits, 2) << "a release counts in its own frame only";
}

// Initialize is not called here: pause and resume are forwarded even before the SDK is started.
TEST_F(AdManagerTest, PauseAndResumeReachTheSdk) {
  engine::InputEvent pause;
  pause.kind = engine::InputEventKind::AppPause;
  engine::InputEvent resume;
  resume.kind = engine::InputEventKind::AppResume;
  engine.RunFrame({pause});
  engine.RunFrame({resume});
  EXPECT_THAT(Take(), ElementsAre("sdk Pause true", "sdk Pause false"));
}

// The service with the offline SDK, the way the game runs it.
TEST(AdManagerWithOfflineSdk, VideoWatchedToTheEndContinues) {
  // The SDK writes to its own log, so the captured engine log holds no lines from it.
  engine::Log sdkLog;
  sdkLog.OpenFile("/dev/null");  // keeps the test output readable
  engine::OfflineRewardedVideo sdk(sdkLog);
  engine::Platform platform;
  platform.rewardedVideo = &sdk;
  engine::Engine engine(platform);
  engine.log.SetCapture(true);
  engine.log.OpenFile("/dev/null");  // keeps the test output readable
  sdk.Attach(engine);
  AdsData data;
  engine::DataProblems problems;
  ASSERT_TRUE(LoadAdsData(QUENBY_SOURCE_DIR "/data", data, problems)) << problems.ToString();
  AdManager& ads = CreateAdManager(engine, data);
  int continues = 0;
  ads.rewardReplay.Add([&] { ++continues; });
  // Initialize runs from the engine's start hook, so the hook must be added before Start.
  engine.hooks.initialize.push_back([&] { ads.Initialize(); });
  engine.Start();
  // Seconds become frames at 60 a second; adding 0.5 rounds to nearest, so 0.33 s is 19.8 and
  // gives 20 frames, where plain truncation would give 19.
  const int loadFrames = static_cast<int>(data.loadSeconds * 60.0f + 0.5f);
  for (int i = 0; i < loadFrames; ++i) engine.RunFrame({});
  ASSERT_THAT(engine.log.Captured(),
              ::testing::Contains("Call RewardedVideoAvailabilityChangedEvent : True"));
  ads.ShowRewardVideoAd("Replay");
  const int videoFrames = static_cast<int>(sdk.VideoSeconds() * 60.0 + 0.5);
  // Stops one frame short of the end, so the single RunFrame after the check is the one that must
  // bring the reward.
  for (int i = 0; i + 1 < videoFrames; ++i) engine.RunFrame({});
  EXPECT_EQ(continues, 0) << "no reward before the end";
  engine.RunFrame({});
  EXPECT_EQ(continues, 1);
  EXPECT_THAT(engine.log.Captured(), ::testing::Contains("Movie Finished : Replay"));
}

// A null problem marks a key that must load. Mixed case hex passes; seven or nine characters, a
// non-hex letter and an unquoted number fail.
TEST(AdsData, BadKeysAreNamedWithTheirFile) {
  const struct {
    const char* key;
    const char* problem;
  } cases[] = {
      {"\"12345678\"", nullptr},         {"\"abcdefAB\"", nullptr},
      {"\"1234567\"", "8 hexadecimal"},  {"\"123456789\"", "8 hexadecimal"},
      {"\"1234567g\"", "8 hexadecimal"}, {"12345678", "expected"},
  };
  for (const auto& tc : cases) {
    quenby::testing::TempFolder folder;
    // The object is left open after houseVideo; the authored value and the closing brace are
    // appended next. The iOS key stays valid, so an error can only come from the key under test.
    std::string ads = std::string(R"({"iOSAppKey":"0a1b2c3d","AndroidAppKey":)") + tc.key +
                      R"(,"loadSeconds":1,"houseVideo":)";
    // The house video as authored, so only the key differs.
    ads += nlohmann::json::parse(std::ifstream(QUENBY_SOURCE_DIR "/data/ads.json"), nullptr, true,
                                 true)["houseVideo"]
               .dump() +
           "}";
    folder.Write("ads.json", ads);
    AdsData data;
    engine::DataProblems problems;
    const bool ok = LoadAdsData(folder.Path(), data, problems);
    if (tc.problem == nullptr) {
      EXPECT_TRUE(ok) << tc.key << ": " << problems.ToString();
      continue;
    }
    EXPECT_FALSE(ok) << tc.key;
    EXPECT_THAT(problems.ToString(), HasSubstr(folder.File("ads.json"))) << tc.key;
    EXPECT_THAT(problems.ToString(), HasSubstr("AndroidAppKey")) << tc.key;
    EXPECT_THAT(problems.ToString(), HasSubstr(tc.problem)) << tc.key;
  }
}

}  // namespace
}  // namespace quenby
