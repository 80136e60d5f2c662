// The timeline director: the order of its calls into each clip's player, stopping and
// pausing, wrap modes, and exposed references.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableDirector.h"

namespace quenby::engine {
namespace {

using Journal = std::vector<std::string>;

// Default stream formatting keeps six significant digits and drops trailing zeros, so 1.0 is
// written as "1" and tiny rounding errors in a clip's local time do not reach the journal.
std::string Time(double t) {
  std::ostringstream s;
  s << t;
  return s.str();
}

// Writes each call with the clip's local time into a journal.
class RecordingBehaviour : public PlayableBehaviour {
 public:
  // All players of a test write to the one journal they are given, which is what makes the order
  // of calls between different clips visible.
  RecordingBehaviour(std::string name, Journal& journal) : name_(std::move(name)), j_(journal) {}
  void OnGraphStart() override { j_.push_back(name_ + " graph start"); }
  void OnGraphStop() override { j_.push_back(name_ + " graph stop"); }
  void OnBehaviourPlay(const FrameInfo& i) override {
    j_.push_back(name_ + " play " + Time(i.localTime));
  }
  void OnBehaviourPause(const FrameInfo& i) override {
    j_.push_back(name_ + " pause " + Time(i.localTime));
  }
  void ProcessFrame(const FrameInfo& i) override {
    // The entry is written before the hook runs, so a hook that stops the director still leaves
    // this frame on record.
    j_.push_back(name_ + " frame " + Time(i.localTime) + "/" + Time(i.duration));
    if (onFrame) onFrame(i);
  }
  std::function<void(const FrameInfo&)> onFrame;

 private:
  std::string name_;
  Journal& j_;
};

// Stands in for a clip's content: building its player also stores what the exposed reference
// resolved to and which node owned the graph, for the test to inspect afterwards.
class RecordingAsset : public PlayableAsset {
 public:
  RecordingAsset(std::string name, Journal& journal) : name_(std::move(name)), j_(journal) {}
  // Reads target and copies onFrame at the moment the player is built, so a test has to set both
  // before calling Play.
  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph, Node& owner) override {
    resolved = target.Resolve(graph);
    ownerName = owner.Name();
    auto b = std::make_unique<RecordingBehaviour>(name_, j_);
    b->onFrame = onFrame;
    return b;
  }
  ExposedReference<Node> target;
  Node* resolved = nullptr;
  std::string ownerName;
  std::function<void(const FrameInfo&)> onFrame;

 private:
  std::string name_;
  Journal& j_;
};

class PlayableDirectorTest : public ::testing::Test {
 protected:
  PlayableDirectorTest() : node(scene.CreateNode("Director")) {
    director = &node.AddComponent<PlayableDirector>();
  }

  // A timeline with one track per clip: {name, start, duration}.
  void Timeline(std::vector<std::tuple<std::string, double, double>> clips) {
    // Separate tracks let clips overlap in time. assets keeps the order of the list, so assets[0]
    // belongs to the first clip named.
    auto timeline = std::make_shared<TimelineAsset>();
    for (auto& [name, start, duration] : clips) {
      auto asset = std::make_shared<RecordingAsset>(name, journal);
      assets.push_back(asset);
      timeline->tracks.push_back({name, {{name, start, duration, asset}}});
    }
    director->playableAsset = timeline;
  }
  // Steps the director without an engine. The default 0.25 is exact in binary, so sums such as
  // 0.5, 0.75 and 1 carry no rounding error and can be compared exactly.
  void Frames(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) director->Update(dt);
  }
  std::string Dump() const {
    std::string out;
    for (const auto& line : journal) out += "  " + line + "\n";
    return out;
  }

  // scene must stay declared before node, because the constructor creates node from it and members
  // are initialised in declaration order.
  Scene scene;
  Node& node;
  PlayableDirector* director = nullptr;
  Journal journal;
  std::vector<std::shared_ptr<RecordingAsset>> assets;
};

TEST_F(PlayableDirectorTest, CallsGraphStartPlayFramesPauseAndGraphStopInOrder) {
  Timeline({{"text", 0.0, 1.0}});
  director->Play();
  EXPECT_EQ(director->State(), PlayState::Playing);
  Frames(4);
  // Four steps give five frames because time 0 is evaluated too. The end at 1 still gets its own
  // frame before the pause and the graph stop.
  const Journal expected = {"text graph start",  "text play 0",      "text frame 0/1",
                            "text frame 0.25/1", "text frame 0.5/1", "text frame 0.75/1",
                            "text frame 1/1",    "text pause 1",     "text graph stop"};
  EXPECT_EQ(journal, expected) << Dump();
  EXPECT_EQ(director->State(), PlayState::Stopped) << "wrap mode None stops at the end";
  EXPECT_EQ(assets[0]->ownerName, "Director");
}

TEST_F(PlayableDirectorTest, StoppingHalfwayPausesTheClipAndStopsTheGraph) {
  Timeline({{"text", 0.0, 1.0}});
  director->Play();
  Frames(2);
  // Cleared so that the comparison sees only what Stop itself calls. The clip is then at 2 x 0.25
  // = 0.5.
  journal.clear();
  director->Stop();
  EXPECT_EQ(journal, (Journal{"text pause 0.5", "text graph stop"})) << Dump();
  EXPECT_EQ(director->Time(), 0.0);
  director->Stop();
  Frames(2);
  EXPECT_EQ(journal.size(), 2u) << "a stopped director calls nothing more\n" << Dump();
}

TEST_F(PlayableDirectorTest, ClipsPlayOnlyWhileTheTimeIsInsideThem) {
  // "short" covers 0.1 to 0.15, wholly between the evaluated times 0 and 0.25. It must still get a
  // play, one frame at its end and a pause. "late" starts at 0.5, so director times 0.5, 0.75 and
  // 1 become local times 0, 0.25 and 0.5.
  Timeline({{"late", 0.5, 0.5}, {"short", 0.1, 0.05}});
  director->Play();
  Frames(1);  // 0.25: "short" was passed over in one step, "late" not reached yet
  Frames(2);  // 0.5 and 0.75
  Frames(1);  // 1.0: the end
  const Journal expected = {"late graph start",      "short graph start",   "short play 0",
                            "short frame 0.05/0.05", "short pause 0.05",    "late play 0",
                            "late frame 0/0.5",      "late frame 0.25/0.5", "late frame 0.5/0.5",
                            "late pause 0.5",        "late graph stop",     "short graph stop"};
  EXPECT_EQ(journal, expected) << Dump();
}

TEST_F(PlayableDirectorTest, PauseHoldsTheTimeAndResumeReentersTheClip) {
  Timeline({{"text", 0.0, 1.0}});
  director->Play();
  Frames(1);
  director->Pause();
  // These updates must add neither time nor journal entries while the director is paused.
  Frames(3);
  EXPECT_EQ(director->State(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(director->Time(), 0.25);
  // Resuming plays the clip again from the held time, so frame 0.25 appears twice: once before the
  // pause and once after the resume.
  director->Resume();
  Frames(1);
  const Journal expected = {"text graph start",  "text play 0",     "text frame 0/1",
                            "text frame 0.25/1", "text pause 0.25", "text play 0.25",
                            "text frame 0.25/1", "text frame 0.5/1"};
  EXPECT_EQ(journal, expected) << Dump();
}

TEST_F(PlayableDirectorTest, HoldStaysAtTheEndAndLoopStartsTheClipsOver) {
  Timeline({{"text", 0.0, 0.5}});
  director->extrapolationMode = DirectorWrapMode::Hold;
  director->Play();
  // Four steps would reach 1.0, twice the clip's length. The time is held at 0.5, and the clip is
  // paused once rather than on each further update.
  Frames(4);
  EXPECT_EQ(director->State(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(director->Time(), 0.5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "text pause 0.5"), 1) << Dump();
  director->Stop();
  EXPECT_EQ(journal.back(), "text graph stop");

  journal.clear();
  director->extrapolationMode = DirectorWrapMode::Loop;
  director->Play();
  Frames(4);  // 0.25, 0.5 -> wraps to 0, 0.25, 0.5 -> wraps to 0
  EXPECT_EQ(director->State(), PlayState::Playing);
  // One play comes from Play and two from the wraps. Wrapping re-enters the clips within the same
  // graph, hence a single graph start and no graph stop.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "text play 0"), 3) << Dump();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "text graph start"), 1) << Dump();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "text graph stop"), 0) << Dump();
}

TEST_F(PlayableDirectorTest, EngineFramesKeepClipTimesOnWholeFrames) {
  Timeline({{"text", 0.0, 1.0}});
  double seen = -1.0;
  assets[0]->onFrame = [&](const FrameInfo& i) { seen = i.localTime; };
  director->Play();
  // The float nearest 1/60 is about 8.7e-10 too large. Over 45 steps that adds up to 3.9e-8, more
  // than half the spacing of floats just above 0.75, so plainly summing the steps would fail the
  // exact comparison below.
  Frames(45, static_cast<float>(1.0 / 60.0));
  EXPECT_EQ(static_cast<float>(seen), 0.75f) << "45 frames of 1/60 s, got " << seen;
}

TEST_F(PlayableDirectorTest, PlayOnAwakeStartsWhenTheNodeFirstRuns) {
  Timeline({{"text", 0.0, 1.0}});
  director->playOnAwake = true;
  EXPECT_EQ(director->State(), PlayState::Stopped);
  // Called by hand because no engine runs here. Setting the flag alone leaves the director
  // stopped.
  director->Start();
  EXPECT_EQ(director->State(), PlayState::Playing);
}

TEST_F(PlayableDirectorTest, AStopFromInsideAClipEndsCleanly) {
  Timeline({{"a", 0.0, 1.0}, {"b", 0.0, 1.0}});
  // "a" is on the first track and is processed before "b". Stopping at 0.5 therefore has to
  // suppress the call that "b" was due in the same update, while both players still get exactly
  // one graph stop.
  assets[0]->onFrame = [this](const FrameInfo& i) {
    if (i.localTime >= 0.5) director->Stop();
  };
  director->Play();
  Frames(4);
  EXPECT_EQ(director->State(), PlayState::Stopped);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a graph stop"), 1) << Dump();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b graph stop"), 1) << Dump();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b frame 0.5/1"), 0)
      << "no call into a player after the stop\n"
      << Dump();
}

TEST_F(PlayableDirectorTest, ExposedReferencesResolveFromTheTableThenTheScene) {
  Node& chara = scene.CreateNode("Chara");
  Node& other = scene.CreateNode("Other");
  Node& doomed = scene.CreateNode("Doomed");
  Timeline({{"byName", 0, 1},
            {"byTable", 0, 1},
            {"missing", 0, 1},
            {"destroyed", 0, 1},
            {"empty", 0, 1}});
  assets[0]->target.exposedName = "Chara";
  assets[1]->target.exposedName = "hero";
  assets[2]->target.exposedName = "Nobody";
  assets[3]->target.exposedName = "gone";
  director->SetReferenceValue("hero", other);
  director->SetReferenceValue("gone", doomed);
  // The node is destroyed after it was bound, so the table still has an entry for "gone" that no
  // longer leads to a live node.
  scene.Destroy(doomed.Handle());
  // Play builds the players, and that is when each asset resolves its reference. "Chara" has no
  // table entry and is found by node name, while no node is called "hero", so that one comes from
  // the table.
  director->Play();
  EXPECT_EQ(assets[0]->resolved, &chara);
  EXPECT_EQ(assets[1]->resolved, &other) << "the director's table comes first";
  EXPECT_EQ(assets[2]->resolved, nullptr) << "an unknown name is absent";
  EXPECT_EQ(assets[3]->resolved, nullptr) << "a destroyed bound node is absent";
  EXPECT_EQ(assets[4]->resolved, nullptr) << "an empty name is absent";
}

}  // namespace
}  // namespace quenby::engine
