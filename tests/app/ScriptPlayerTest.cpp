/*
 * Plays parsed scripts against a small engine scene and checks what ScriptPlayer hands out for
 * each frame. Events wait in the player until Collect is called for a frame that reaches their
 * time, and come back as input, dump names or an error. Clicks and toggles need the scene at that
 * moment, since the player looks the widget up by name and turns its place into a canvas position.
 * The tests therefore call Collect with rising frame numbers and build the widgets first.
 */
#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace quenby {
namespace {

using engine::InputEventKind;

// A parse error fails the test here and shows the first message, so it is not mistaken for a fault
// in the player.
Script Parsed(const std::string& text) {
  auto r = ParseScript(text, "t.script");
  EXPECT_TRUE(r.Ok()) << (r.errors.empty() ? "" : r.errors.front());
  return r.script;
}

// An engine with a 720 x 1280 canvas and no widgets. Tests add what their script names before the
// first Collect.
struct Fixture {
  engine::Engine engine{engine::Platform{}, 7};
  engine::Node* canvas = nullptr;

  Fixture() {
    // File output is thrown away; the tests read the log through its capture.
    engine.log.OpenFile("/dev/null");
    engine.log.SetCapture(true);
    engine.SetCanvasSize({720, 1280});
    canvas = &engine.scene.CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  // Makes a 100 x 100 node under the canvas at the given anchor. The caller adds the Button or
  // Toggle, as the kind of widget is what some cases are about.
  engine::Node& Widget(const std::string& name, engine::Vec2 anchor) {
    engine::Node& node = engine.scene.CreateNode(name, canvas);
    node.AddComponent<engine::UiRect>(anchor, engine::Vec2{100, 100});
    node.AddComponent<engine::Image>();
    return node;
  }
};

TEST(ScriptPlayerTest, AnEventGoesIntoTheFirstFrameThatReachesItsTime) {
  Fixture f;
  ScriptPlayer player(Parsed("0 dump a\n16 dump b\n17 dump c\n1000 dump d\n1001 dump e\n"));
  // Frames run at 60 a second and the frame number is rounded up. 16 ms is 0.96 of a frame and
  // goes into frame 1; 17 ms is 1.02 and goes into frame 2. 1000 ms falls exactly on frame 60, so
  // 1001 ms has to wait for 61.
  const std::pair<const char*, int64_t> expected[] = {
      {"a", 0}, {"b", 1}, {"c", 2}, {"d", 60}, {"e", 61}};
  std::map<std::string, int64_t> got;
  for (int64_t frame = 0; frame < 70; ++frame) {
    // The frame is stored by name, so an event handed out twice would show its later frame and
    // fail the comparison.
    for (const std::string& name : player.Collect(frame, f.engine).dumps) got[name] = frame;
  }
  for (const auto& [name, frame] : expected) {
    ASSERT_TRUE(got.count(name)) << "event " << name << " never handed out";
    EXPECT_EQ(got[name], frame) << "event " << name << ": expected frame " << frame
                                << ", got frame " << got[name];
  }
  EXPECT_TRUE(player.Finished());
}

// A player that decides as the run goes adds its events while the script plays: they are
// handed out like parsed ones, and one that would go back in time is refused.
TEST(ScriptPlayerTest, AppendedEventsPlayInOrderAndTimeNeverRunsBack) {
  Fixture f;
  ScriptPlayer player(Parsed("0 down 10 20\n"));
  EXPECT_EQ(player.Collect(0, f.engine).input.size(), 1u);
  ScriptEvent move;
  move.verb = ScriptVerb::Move;
  move.position = {30, 40};
  // 33 ms is 1.98 frames, rounded up to 2.
  move.timeMs = 33;  // frame 2
  EXPECT_TRUE(player.Append(move));
  ScriptEvent late = move;
  late.timeMs = 20;
  // 20 ms lies before the 33 ms event already queued. The refusal must leave the queue as it was,
  // so frame 1 gives nothing and frame 2 gives the one move.
  EXPECT_FALSE(player.Append(late)) << "an event before the last one was taken";
  EXPECT_TRUE(player.Collect(1, f.engine).input.empty());
  const FrameActions due = player.Collect(2, f.engine);
  ASSERT_EQ(due.input.size(), 1u);
  EXPECT_EQ(due.input[0].kind, InputEventKind::PointerMove);
  EXPECT_EQ(due.input[0].position, (engine::Vec2{30, 40}));
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, AClickPressesAtTheWidgetCentreAndReleasesOneFrameLater) {
  Fixture f;
  f.Widget("playButton", {0.25f, 0.75f}).AddComponent<engine::Button>();
  ScriptPlayer player(Parsed("0 click playButton\n"));
  const FrameActions first = player.Collect(0, f.engine);
  ASSERT_EQ(first.input.size(), 1u);
  EXPECT_EQ(first.input[0].kind, InputEventKind::PointerDown);
  // Anchor (0.25, 0.75) from the bottom left of a 720 x 1280 canvas, in px with y down.
  EXPECT_FLOAT_EQ(first.input[0].position.x, 180.0f);
  // The anchor counts from the bottom and the pointer from the top: (1 - 0.75) * 1280 = 320.
  EXPECT_FLOAT_EQ(first.input[0].position.y, 320.0f);
  // One script line yields input in two frames, so a run that ended when the last line was taken
  // would leave the button held down.
  EXPECT_FALSE(player.Finished()) << "the release is still owed";
  const FrameActions second = player.Collect(1, f.engine);
  ASSERT_EQ(second.input.size(), 1u);
  EXPECT_EQ(second.input[0].kind, InputEventKind::PointerUp);
  EXPECT_FLOAT_EQ(second.input[0].position.x, 180.0f);
  EXPECT_FLOAT_EQ(second.input[0].position.y, 320.0f);
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, AClickOnAWorldObjectPressesWhereTheCameraShowsIt) {
  Fixture f;
  // The node is made without the canvas as parent and has no UiRect, so its position is in world
  // units.
  f.engine.scene.CreateNode("vantleButton").SetLocalPosition({1.0f, 2.0f, 0.0f});
  ScriptPlayer player(Parsed("0 click vantleButton\n"));
  const FrameActions first = player.Collect(0, f.engine);
  ASSERT_EQ(first.input.size(), 1u);
  // 100 px per world unit, world origin at the canvas centre, y up in the world.
  EXPECT_FLOAT_EQ(first.input[0].position.x, 460.0f);
  // Half the canvas height less two units upward: 640 - 2 * 100 = 440. Across, it is 360 + 100 =
  // 460.
  EXPECT_FLOAT_EQ(first.input[0].position.y, 440.0f);
}

// Such a line makes the rest of the script meaningless: it is logged, named in `error`,
// and nothing after it is handed out, in its own frame or later ones.
TEST(ScriptPlayerTest, AClickOnAMissingOrHiddenWidgetStopsTheScriptAtItsLine) {
  struct Case {
    const char* script;
    const char* log;
    const char* error;
  };
  const Case cases[] = {
      {"0 click nothingHere\n0 down 1 1\n20 down 2 2\n",
       "Error: Script line 1: click nothingHere: no such visible widget",
       "line 1: click nothingHere: no widget has that name (quenby --list-widgets lists them)"},
      {"0 up\n5 click hiddenButton\n5 down 1 1\n",
       "Error: Script line 2: click hiddenButton: no such visible widget",
       "line 2: click hiddenButton: the widget is not shown at 5 ms"},
      {"0 toggle hiddenButton on\n0 down 1 1\n",
       "Error: Script line 1: toggle hiddenButton: no such toggle",
       "line 1: toggle hiddenButton: the widget is not a toggle"},
      {"0 toggle nothingHere off\n0 down 1 1\n",
       "Error: Script line 1: toggle nothingHere: no such toggle",
       "line 1: toggle nothingHere: no widget has that name (quenby --list-widgets lists them)"},
  };
  for (const Case& c : cases) {
    Fixture f;
    engine::Node& hidden = f.Widget("hiddenButton", {0.5f, 0.5f});
    hidden.AddComponent<engine::Button>();
    // The widget exists but is inactive, which must give a different error from a name that is not
    // found at all.
    hidden.SetActive(false);
    ScriptPlayer player(Parsed(c.script));
    std::vector<engine::InputEvent> input;
    std::vector<std::string> errors;
    // Three frames cover the failing line and the ones after it: the click at 5 ms falls into
    // frame 1, the event at 20 ms would fall into frame 2.
    for (int64_t frame = 0; frame < 3; ++frame) {
      const FrameActions actions = player.Collect(frame, f.engine);
      if (!actions.error.empty()) errors.push_back(actions.error);
      for (const auto& e : actions.input) {
        // Releases are left out because the second script opens with an "up" that plays before its
        // failing line. Any press or move counts as a breach.
        if (e.kind != InputEventKind::PointerUp) input.push_back(e);
      }
    }
    EXPECT_TRUE(input.empty()) << c.script << " pressed something after the failed line";
    // The lists are compared whole, so the error must come back in exactly one of the three frames
    // and not be repeated.
    EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.script;
    const auto& lines = f.engine.log.Captured();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.log), lines.end())
        << "script: " << c.script << "expected the log line: " << c.log;
  }
}

// The toggle starts on. Asking for on gives no input, asking for off gives one press, so a script
// can state the setting it wants without knowing the present one.
TEST(ScriptPlayerTest, ToggleClicksOnlyWhenTheStateDiffers) {
  const std::pair<const char*, size_t> cases[] = {{"0 toggle levelOneOnly on\n", 0},
                                                  {"0 toggle levelOneOnly off\n", 1}};
  for (const auto& [script, presses] : cases) {
    Fixture f;
    f.Widget("levelOneOnly", {0.5f, 0.5f}).AddComponent<engine::Toggle>(true);
    ScriptPlayer player(Parsed(script));
    EXPECT_EQ(player.Collect(0, f.engine).input.size(), presses) << script << "(the toggle is on)";
  }
}

TEST(ScriptPlayerTest, KeysAppAndFingerBecomeInputEvents) {
  Fixture f;
  ScriptPlayer player(Parsed("0 down 10 20\n0 move 30 40\n0 up\n0 key escape\n0 app pause\n"));
  const FrameActions a = player.Collect(0, f.engine);
  // Five lines give six events, because a key line yields both a press and a release in the same
  // frame.
  ASSERT_EQ(a.input.size(), 6u);
  EXPECT_EQ(a.input[2].kind, InputEventKind::PointerUp);
  // The "up" line has no position of its own. It takes the place of the last move, (30, 40), not
  // that of the press at (10, 20).
  EXPECT_FLOAT_EQ(a.input[2].position.x, 30.0f) << "released where the finger last was";
  EXPECT_FLOAT_EQ(a.input[2].position.y, 40.0f);
  EXPECT_EQ(a.input[3].kind, InputEventKind::KeyDown);
  EXPECT_EQ(a.input[4].kind, InputEventKind::KeyUp);
  EXPECT_EQ(a.input[4].key, engine::kKeyEscape);
  EXPECT_EQ(a.input[5].kind, InputEventKind::AppPause);
}

}  // namespace
}  // namespace quenby
