// The animation controller: bool-driven transitions, playback speed, events fired once
// per crossing, the pose written over the node's rest pose, and the reader's errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace quenby::engine {
namespace {

// Runs an Animator through small JSON controllers in fixed steps and checks which state it is in,
// what it wrote to the node and the sprite, and which event handlers ran. The text goes through
// Parse into an AnimatorController, which Rig attaches to a two-node scene; Rig::Frames then
// advances the animator by this constant per step. Parameters, speed and handlers must be set
// before the step that is to show their effect. The reader test stops at Parse and looks at the
// collected problems instead.
constexpr float kFrame = 1.0f / 60.0f;

// Returns the controller even when the reader found mistakes, so a caller can inspect the problems
// or run an Animator on the faulty result. Text that is not JSON at all never gets that far:
// nlohmann's parse throws, so test texts must be well-formed.
std::shared_ptr<const AnimatorController> Parse(const std::string& text, DataProblems& problems) {
  const auto doc = nlohmann::json::parse(text);
  auto controller = std::make_shared<AnimatorController>();
  // The name given here comes back as the file of each expected problem, so the reader test
  // compares against the same "test.json".
  DataReader reader(doc, "test.json", problems);
  ReadAnimatorController(reader, *controller);
  return controller;
}

std::shared_ptr<const AnimatorController> ParseOk(const std::string& text) {
  DataProblems problems;
  auto controller = Parse(text, problems);
  // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns a
  // value. The test goes on after a failure here, and its later failures may only be consequences
  // of this one.
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
  return controller;
}

// Hidden -> Grow on "Show"; Grow -> Sway on "Idle" once Grow has played through; any
// state -> Dance on "Dance"; Dance -> Sway when "Dance" is off again.
const char* kPlant = R"({
  "parameters": [{"name": "Show"}, {"name": "Idle"}, {"name": "Dance"}],
  "clips": [
    {"name": "Hidden", "duration": 1, "loop": true,
     "tracks": [{"path": "Art", "property": "scale", "keys": [{"time": 0, "value": [1, 0]}]}]},
    {"name": "Grow", "duration": 0.5,
     "tracks": [{"path": "Art", "property": "scale",
                 "keys": [{"time": 0, "value": [1, 0], "ease": "OutQuad"},
                          {"time": 0.5, "value": [1, 1]}]}]},
    {"name": "Sway", "duration": 2, "loop": true,
     "tracks": [{"path": "Art", "property": "rotation",
                 "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}, {"time": 2, "value": 0}]}]},
    {"name": "Dance", "duration": 0.5, "loop": true,
     "tracks": [{"path": "Art", "property": "position",
                 "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.25, "value": [0, 0.5]},
                          {"time": 0.5, "value": [0, 0]}]},
                {"path": "Art", "property": "texture",
                 "keys": [{"time": 0, "texture": "art/dance.png"}]},
                {"path": "Art", "property": "alpha",
                 "keys": [{"time": 0, "value": 0.5, "ease": "Step"}, {"time": 0.5, "value": 1}]}]}
  ],
  "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "Grow", "clip": "Grow"},
             {"name": "Sway", "clip": "Sway"}, {"name": "Dance", "clip": "Dance"}],
  "entryState": "Hidden",
  "transitions": [
    {"from": "AnyState", "to": "Dance", "conditions": [{"parameter": "Dance", "value": true}]},
    {"from": "Hidden", "to": "Grow", "conditions": [{"parameter": "Show", "value": true}]},
    {"from": "Grow", "to": "Sway", "conditions": [{"parameter": "Idle", "value": true}],
     "exitTime": 1.0},
    {"from": "Dance", "to": "Sway", "conditions": [{"parameter": "Dance", "value": false}]}
  ]})";

// A "Plant" root that carries the Animator, with a child "Art" that carries the sprite. The
// child's name must match the "path" of the tracks in kPlant. The raw pointers point into the
// scene, so they are good no longer than the nodes and components they name.
struct Rig {
  Scene scene;
  Node* root = nullptr;
  Node* art = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;

  explicit Rig(std::shared_ptr<const AnimatorController> controller) {
    root = &scene.CreateNode("Plant");
    art = &scene.CreateNode("Art", root);
    // The position and the texture below are the rest pose. Both differ from what the Dance clip
    // writes, so a test can tell a restored value from an animated one.
    art->SetLocalPosition({0.0f, 0.2f, 0.0f});
    sprite = &art->AddComponent<SpriteRenderer>();
    sprite->texture = "art/rest.png";
    animator = &root->AddComponent<Animator>(std::move(controller));
  }
  // Calls the animator's Update directly, so a step involves no other system and n steps mean n/60
  // s before speed is applied.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) animator->Update(kFrame);
  }
};

TEST(Animator, BoolParametersDriveTheTransitions) {
  Rig rig(ParseOk(kPlant));
  Animator& a = *rig.animator;
  rig.Frames(3);
  EXPECT_EQ(a.CurrentStateName(), "Hidden");
  // Exact comparison is fine here: Hidden has a single key, so nothing is interpolated.
  EXPECT_EQ(rig.art->LocalScale().y, 0.0f) << "the entry state keeps the plant underground";

  a.SetBool("Show", true);
  // Idle is set together with Show on purpose. Its transition is already permitted when Grow
  // begins, so it is the exit time alone that keeps Sway from starting at once.
  a.SetBool("Idle", true);
  rig.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Grow");
  rig.Frames(20);  // 0.35 s into a 0.5 s clip: the exit time holds it in Grow
  EXPECT_EQ(a.CurrentStateName(), "Grow");
  // 1 + 20 + 15 frames are 0.6 s since Grow was entered, past its 0.5 s, so the exit time of 1.0
  // clip lengths is met.
  rig.Frames(15);
  EXPECT_EQ(a.CurrentStateName(), "Sway") << "state time " << a.StateTime();

  a.SetBool("Dance", true);
  // No transition leads from Sway to Dance by name; this one is taken through the "AnyState"
  // entry.
  rig.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Dance");
  rig.Frames(30);
  EXPECT_EQ(a.CurrentStateName(), "Dance") << "an any-state transition never re-enters its target";
  EXPECT_LT(a.StateTime(), 1.0 + 1e-6) << "Dance restarted instead of playing on";
  // 31 frames are about 0.517 s. A restart on each frame would leave the state time near 1/60 s,
  // and wrapping at the 0.5 s loop would leave about 0.017 s, so this bound also shows that state
  // time runs on across loops.
  EXPECT_GT(a.StateTime(), 0.45);

  a.SetBool("Dance", false);
  rig.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Sway");
  // Taking a transition does not use up its parameter: Idle stays on until somebody turns it off.
  EXPECT_TRUE(a.GetBool("Idle"));
  EXPECT_FALSE(a.SetBool("Nope", true)) << "unknown parameters are refused";
  EXPECT_FALSE(a.GetBool("Nope"));
}

TEST(Animator, PoseIsWrittenOverTheRestPoseAndRestoredBetweenClips) {
  Rig rig(ParseOk(kPlant));
  Animator& a = *rig.animator;
  a.SetBool("Show", true);
  rig.Frames(1);  // enters Grow and plays one frame
  // OutQuad at u = (1/60)/0.5: 1 - (1-u)^2
  const float u = kFrame / 0.5f;
  // The frame that enters a state also plays it. Here u is 1/30, so the scale is 1 - (29/30)^2,
  // about 0.066; if entering cost a frame it would still be 0.
  EXPECT_NEAR(rig.art->LocalScale().y, 1.0f - (1.0f - u) * (1.0f - u), 1e-5f);

  // Grow is left after one frame, in the middle of its scale ramp. The any-state transition has no
  // exit time to wait for, which leaves a half-written scale that the new clip does not touch.
  a.SetBool("Dance", true);
  rig.Frames(1);  // Dance at 1/60 s: position offset ramps up, texture swapped
  // The track reaches 0.5 at 0.25 s, so after 1/60 s the offset is 0.5 / 15, about 0.033, and y is
  // about 0.233.
  EXPECT_NEAR(rig.art->LocalPosition().y, 0.2f + 0.5f * (kFrame / 0.25f), 1e-5f)
      << "offset is added to the rest position 0.2";
  EXPECT_EQ(rig.sprite->texture, "art/dance.png");
  EXPECT_EQ(rig.sprite->color.a, 0.5f) << "a Step key holds its value";
  EXPECT_EQ(rig.art->LocalScale().y, 1.0f)
      << "scale returns to rest when Dance does not animate it";

  a.SetBool("Dance", false);
  rig.Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Sway");
  // Sway animates rotation alone, so texture, alpha and position must all be put back by the
  // animator; otherwise the dance picture would stay on the swaying plant.
  EXPECT_EQ(rig.sprite->texture, "art/rest.png");
  EXPECT_EQ(rig.sprite->color.a, 1.0f) << "alpha back at rest";
  EXPECT_FLOAT_EQ(rig.art->LocalPosition().y, 0.2f);
}

// No parameter is set, so the rig stays in Hidden and its state time equals the time played.
// Hidden loops after 1 s, yet 1.0 is expected, not 0, because state time does not wrap. A negative
// speed counts as 0 rather than playing backwards.
TEST(Animator, SpeedScalesPlaybackAndNegativePauses) {
  struct Case {
    float speed;
    int frames;
    double expectedSeconds;
  };
  const Case cases[] = {
      {1.0f, 60, 1.0}, {2.0f, 30, 1.0}, {0.8f, 60, 0.8}, {0.0f, 60, 0.0}, {-1.0f, 60, 0.0}};
  for (const Case& c : cases) {
    Rig rig(ParseOk(kPlant));
    rig.animator->speed = c.speed;
    rig.Frames(c.frames);
    EXPECT_NEAR(rig.animator->StateTime(), c.expectedSeconds, 1e-6)
        << "speed " << c.speed << " over " << c.frames << " frames";
  }
}

// A looping clip of 0.5 s with events at 0, 0.25 and at its very end.
const char* kTicker = R"({
  "clips": [{"name": "Tick", "duration": 0.5, "loop": true,
             "events": [{"time": 0, "function": "Start"}, {"time": 0.25, "function": "Mid"},
                        {"time": 0.5, "function": "End"}]},
            {"name": "Once", "duration": 0.3,
             "events": [{"time": 0.3, "function": "Done"}]}],
  "parameters": [{"name": "Once"}],
  "states": [{"name": "Tick", "clip": "Tick"}, {"name": "Once", "clip": "Once"}],
  "entryState": "Tick",
  "transitions": [{"from": "AnyState", "to": "Once", "conditions": [{"parameter": "Once"}]}]})";

// An event counts as crossed when playback lands exactly on it, and it must not fire again on the
// following frame. At speed 45 a frame covers 0.75 s: the first one passes Start at 0 and 0.5, Mid
// at 0.25 and 0.75 and End at 0.5, so one step has to walk through a wrap instead of comparing two
// clip times.
TEST(Animator, EventsFireOncePerCrossingAtAnySpeed) {
  struct Case {
    float speed;
    int frames;  // at 1/60 s
    int start, mid, end;
  };
  // Played time = speed * frames / 60. Start fires on entry and at each wrap (0.5, 1.0 ..),
  // Mid at 0.25 + k*0.5, End at 0.5 + k*0.5 (the same instants as the wraps).
  const Case cases[] = {
      {1.0f, 60, 3, 2, 2},  // 1.0 s: Start at 0, .5, 1; Mid .25, .75; End .5, 1
      {1.0f, 59, 2, 2, 1},  // 0.983 s
      {3.0f, 60, 7, 6, 6},  // 3.0 s, 0.05 s a frame
      {0.5f, 60, 2, 1, 1},  // 0.5 s
      {45.0f, 2, 4, 3, 3},  // 1.5 s in two frames: several wraps per frame
      {0.0f, 60, 1, 0, 0},  // paused: only the entry
  };
  for (const Case& c : cases) {
    Rig rig(ParseOk(kTicker));
    int start = 0, mid = 0, end = 0;
    // The handlers are set after the Animator exists and still count the Start at time 0, so entry
    // events must wait for the first Update.
    rig.animator->SetEventHandler("Start", [&] { ++start; });
    rig.animator->SetEventHandler("Mid", [&] { ++mid; });
    rig.animator->SetEventHandler("End", [&] { ++end; });
    rig.animator->speed = c.speed;
    rig.Frames(c.frames);
    EXPECT_EQ(start, c.start) << "Start at speed " << c.speed << ", " << c.frames << " frames";
    EXPECT_EQ(mid, c.mid) << "Mid at speed " << c.speed << ", " << c.frames << " frames";
    EXPECT_EQ(end, c.end) << "End at speed " << c.speed << ", " << c.frames << " frames";
  }
}

TEST(Animator, EventAtTheEndOfAHeldClipFiresOnce) {
  Rig rig(ParseOk(kTicker));
  int done = 0;
  rig.animator->SetEventHandler("Done", [&] { ++done; });
  // The condition in kTicker names no value and is met by true, so leaving it out means "when on".
  rig.animator->SetBool("Once", true);
  // 2 s of a clip that ends at 0.3 s: the end is reached around frame 18, and the other hundred or
  // so frames hold the last pose.
  rig.Frames(120);
  EXPECT_EQ(rig.animator->CurrentStateName(), "Once");
  EXPECT_EQ(done, 1) << "a clip that holds its last pose must not fire its end event again";
}

TEST(Animator, HandlerMayDestroyTheAnimatedNode) {
  Rig rig(ParseOk(kTicker));
  int calls = 0;
  // The handle is taken up front, because the rig's node pointers must not be used once Destroy
  // has run, while a handle can still be asked about.
  const NodeHandle root = rig.root->Handle();
  rig.animator->SetEventHandler("Start", [&] {
    ++calls;
    rig.scene.Destroy(root);
  });
  rig.animator->SetEventHandler("Mid", [&] { ++calls; });
  rig.animator->speed = 30.0f;  // Start and Mid are both crossed in the first frame
  // At speed 30 this step covers 0.5 s. Start runs first and destroys the node from inside Update,
  // so the loop over the crossed events has to notice that and stop before Mid.
  rig.animator->Update(kFrame);
  EXPECT_FALSE(rig.scene.Exists(root));
  EXPECT_EQ(calls, 1) << "no event may fire after its node was destroyed";
}

// The place is a path into the JSON with array positions counted from 0. For keys out of order it
// names the later key, /keys/1, not the track.
TEST(AnimatorControllerReader, ReportsEachProblemWithItsPlace) {
  struct Case {
    const char* json;
    const char* place;
    const char* words;  // part of the message
  };
  const Case cases[] = {
      {R"({"clips":[{"name":"A","duration":1}],"states":[{"name":"S","clip":"A"}],
           "entryState":"S","speeed":1})",
       "/speeed", "unknown field"},
      {R"({"clips":[{"name":"A","duration":1}],"states":[{"name":"S","clip":"B"}],
           "entryState":"S"})",
       "/states/0/clip", "no clip named \"B\""},
      {R"({"clips":[{"name":"A","duration":1}],"states":[{"name":"S","clip":"A"}],
           "entryState":"T"})",
       "/entryState", "no state named \"T\""},
      {R"({"clips":[{"name":"A","duration":1}],"states":[{"name":"S","clip":"A"}],
           "entryState":"S","transitions":[{"from":"S","to":"S",
           "conditions":[{"parameter":"Idle","value":true}]}]})",
       "/transitions/0/conditions/0/parameter", "no parameter named \"Idle\""},
      {R"({"parameters":[{"name":"P"}],"clips":[{"name":"A","duration":1}],
           "states":[{"name":"S","clip":"A"}],"entryState":"S",
           "transitions":[{"from":"AnyState","to":"S"}]})",
       "/transitions/0", "needs at least one condition"},
      {R"({"clips":[{"name":"A","duration":1,"tracks":[{"property":"alpha",
           "keys":[{"time":0.5,"value":1},{"time":0.2,"value":0}]}]}],
           "states":[{"name":"S","clip":"A"}],"entryState":"S"})",
       "/clips/0/tracks/0/keys/1/time", "time order"},
      {R"({"clips":[{"name":"A","duration":1,"tracks":[{"property":"size",
           "keys":[{"time":0,"value":1}]}]}],"states":[{"name":"S","clip":"A"}],
           "entryState":"S"})",
       "/clips/0/tracks/0/property", "unknown property"},
      {R"({"clips":[{"name":"A","duration":0,"loop":true}],"states":[{"name":"S","clip":"A"}],
           "entryState":"S"})",
       "/clips/0/duration", "above 0"},
      {R"({"clips":[{"name":"A","duration":1,"events":[{"time":2,"function":"X"}]}],
           "states":[{"name":"S","clip":"A"}],"entryState":"S"})",
       "/clips/0/events/0/time", "within the clip"},
      {R"({"clips":[{"name":"A","duration":1,"tracks":[{"property":"rotation",
           "keys":[{"time":0,"value":1,"ease":"Wobbly"}]}]}],
           "states":[{"name":"S","clip":"A"}],"entryState":"S"})",
       "/clips/0/tracks/0/keys/0/ease", "unknown ease"},
  };
  for (const Case& c : cases) {
    DataProblems problems;
    Parse(c.json, problems);
    bool found = false;
    for (const DataProblem& p : problems.All()) {
      // One matching problem is enough. A single mistake may lead to further reports, so their
      // number and order are left open.
      found = found || (p.file == "test.json" && p.place == c.place &&
                        p.message.find(c.words) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected a problem at " << c.place << " mentioning '" << c.words
                       << "' for " << c.json << "\nactual:\n"
                       << problems.ToString();
  }
}

TEST(Animator, BrokenControllerLeavesTheAnimatorInert) {
  DataProblems problems;
  auto controller =
      Parse(R"({"clips":[],"states":[{"name":"S","clip":"A"}],"entryState":"S"})", problems);
  // Without a reported problem the controller would not be the broken one this test needs, so it
  // stops here.
  ASSERT_FALSE(problems.Empty());
  Rig rig(controller);
  rig.Frames(5);  // must not read past the empty clip list
  // State "S" exists and is the entry state, but its clip does not. The name stays empty because
  // no state is entered at all.
  EXPECT_EQ(rig.animator->CurrentStateName(), "");
}

}  // namespace
}  // namespace quenby::engine
