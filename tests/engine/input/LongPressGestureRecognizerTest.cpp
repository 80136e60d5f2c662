// The long-press recognizer frame by frame, fed through the gesture system the way the
// engine feeds it: the frame's pointer events, then one Update.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/LongPressGestureRecognizer.h"
#include "support/PointerEvent.h"

namespace quenby::engine {
namespace {

// Feeds a long-press recognizer through a gesture system one frame at a time and checks what it
// reports. Rig.Frame clears the recorded changes, passes the frame's events to HandlePointer, runs
// one Update and returns the changes joined by spaces, so each expected string covers exactly one
// frame. The tests compare those strings with the state and focus point read directly from the
// recognizer. The last two tests use a gesture system without Rig, to check that a registration
// ends when either side is destroyed, even from inside a callback.
constexpr float kFrame = static_cast<float>(kFrameSeconds);

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// newly added state. The return after it covers values outside the enumeration.
const char* Name(GestureState s) {
  switch (s) {
    case GestureState::Possible:
      return "Possible";
    case GestureState::Began:
      return "Began";
    case GestureState::Executing:
      return "Executing";
    case GestureState::Ended:
      return "Ended";
    case GestureState::EndPending:
      return "EndPending";
    case GestureState::Failed:
      return "Failed";
  }
  return "?";
}

// One-finger tests leave id at 0, so their downs, moves and ups belong to the same pointer. Tests
// with two fingers must pass distinct ids.
InputEvent Down(float x, float y, int64_t id = 0) {
  return quenby::testing::Pointer(InputEventKind::PointerDown, {x, y}, id);
}
InputEvent Move(float x, float y, int64_t id = 0) {
  return quenby::testing::Pointer(InputEventKind::PointerMove, {x, y}, id);
}
InputEvent Up(float x, float y, int64_t id = 0) {
  return quenby::testing::Pointer(InputEventKind::PointerUp, {x, y}, id);
}

// A registered recognizer whose state changes are written down frame by frame.
struct Rig {
  // Members are destroyed in reverse order, so press dies while system still exists and has to
  // unregister itself at that point.
  GestureSystem system;
  LongPressGestureRecognizer press;
  std::vector<std::string> changes;
  explicit Rig(float minimumDuration = 0.0f) {
    press.maximumNumberOfTouches = 1;
    press.minimumPressDuration = minimumDuration;
    // The callback captures this, so it stays tied to the address of the Rig that registered it.
    press.AddStateChangedCallback(
        [this](GestureRecognizer& r) { changes.push_back(Name(r.State())); });
    system.Add(press);
  }
  // Runs one frame with these events; returns the changes it reported, joined.
  std::string Frame(std::vector<InputEvent> events = {}) {
    // Clearing comes before the events are handed over, so a change is caught whether it is
    // reported during HandlePointer or during Update.
    changes.clear();
    for (const InputEvent& e : events) system.HandlePointer(e);
    system.Update(kFrame);
    std::string joined;
    for (const auto& c : changes) joined += (joined.empty() ? "" : " ") + c;
    return joined;
  }
};

TEST(LongPressTest, PhasesOfOnePressFrameByFrame) {
  Rig rig;
  // changes is what the callback reported during the frame, while after is the state read once the
  // frame is over. An empty changes beside Executing means that the state holds without being
  // reported again.
  struct Step {
    std::vector<InputEvent> events;
    std::string changes;
    GestureState after;
  };
  const std::vector<Step> steps = {
      {{}, "", GestureState::Possible},
      {{Down(100, 200)}, "Began", GestureState::Began},
      {{}, "Executing", GestureState::Executing},
      {{Move(120, 210)}, "", GestureState::Executing},  // not re-reported
      {{}, "", GestureState::Executing},
      {{Up(130, 220)}, "Ended", GestureState::Ended},
      {{}, "Possible", GestureState::Possible},
      {{Down(10, 20)}, "Began", GestureState::Began},  // the next press starts afresh
  };
  // One rig runs through all the rows, so each row starts from the state the previous one left.
  // Inserting or reordering rows changes what the later ones must expect.
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(rig.Frame(steps[i].events), steps[i].changes) << "frame " << i;
    EXPECT_EQ(rig.press.State(), steps[i].after)
        << "frame " << i << ": state " << Name(rig.press.State()) << ", expected "
        << Name(steps[i].after);
  }
}

TEST(LongPressTest, DownAndUpInOneFrameGiveBeganThenEnded) {
  Rig rig;
  EXPECT_EQ(rig.Frame({Down(5, 5), Up(6, 6)}), "Began Ended");
  EXPECT_EQ(rig.Frame(), "Possible");
  // Up, then a new press, inside one frame.
  EXPECT_EQ(rig.Frame({Down(1, 1)}), "Began");
  // The new press cannot begin from Ended, so the reset to Possible, which otherwise waits for the
  // next frame, has to happen between the two events. That gives three changes in one frame.
  EXPECT_EQ(rig.Frame({Up(1, 1), Down(2, 2)}), "Ended Possible Began");
  EXPECT_EQ(rig.press.FocusPoint(), (Vec2{2, 2}));
}

TEST(LongPressTest, FocusPointFollowsTheTrackedFingerOnly) {
  Rig rig;
  rig.Frame({Down(100, 100, 7)});
  rig.Frame({Move(150, 120, 7)});
  EXPECT_EQ(rig.press.FocusPoint(), (Vec2{150, 120}));
  // A second finger is ignored: its moves do not shift the focus, its release ends nothing.
  EXPECT_EQ(rig.Frame({Down(600, 600, 8), Move(610, 610, 8)}), "");
  EXPECT_EQ(rig.press.FocusPoint(), (Vec2{150, 120}));
  EXPECT_EQ(rig.Frame({Up(610, 610, 8)}), "");
  EXPECT_EQ(rig.press.State(), GestureState::Executing);
  // The move and the release share a frame but differ in position. The focus must end at the
  // release point (165, 135), not at the last move (160, 130).
  EXPECT_EQ(rig.Frame({Move(160, 130, 7), Up(165, 135, 7)}), "Ended");
  EXPECT_EQ(rig.press.FocusPoint(), (Vec2{165, 135})) << "the focus keeps the last point";
}

TEST(LongPressTest, MinimumDurationDelaysBeganAndAnEarlyReleaseFails) {
  Rig rig(0.05f);  // three frames
  // The frame of the press adds no holding time. The next two frames reach about 0.033 s, still
  // below 0.05, and the third reaches 0.05 and reports Began.
  EXPECT_EQ(rig.Frame({Down(1, 1)}), "");
  EXPECT_EQ(rig.Frame(), "");
  EXPECT_EQ(rig.Frame(), "");
  EXPECT_EQ(rig.Frame(), "Began") << "held for three frames after the one it went down in";
  EXPECT_EQ(rig.Frame(), "Executing");
  EXPECT_EQ(rig.Frame({Up(1, 1)}), "Ended");
  EXPECT_EQ(rig.Frame(), "Possible");

  // The same rig presses again, so holding time left over from the first press would show here as
  // an early Began. A release before Began gives Failed, not Ended.
  EXPECT_EQ(rig.Frame({Down(1, 1)}), "");
  EXPECT_EQ(rig.Frame({Up(1, 1)}), "Failed");
  EXPECT_EQ(rig.Frame(), "Possible");
}

TEST(GestureSystemTest, RegistrationEndsWithEitherSide) {
  GestureSystem system;
  // Held by pointer so that the test can end the recognizer's life while the system is still
  // alive.
  auto press = std::make_unique<LongPressGestureRecognizer>();
  system.Add(*press);
  system.Add(*press);
  EXPECT_EQ(system.RecognizerCount(), 1u) << "registering twice is harmless";
  press.reset();
  EXPECT_EQ(system.RecognizerCount(), 0u) << "a destroyed recognizer must unregister";
  system.HandlePointer(Down(1, 1));
  system.Update(kFrame);  // must not reach the dead recognizer (the sanitizer build checks)

  // The reverse order of destruction: the recognizer is declared outside the block and outlives
  // the system it was added to.
  LongPressGestureRecognizer survivor;
  {
    GestureSystem shortLived;
    shortLived.Add(survivor);
    EXPECT_TRUE(survivor.IsRegistered());
  }
  EXPECT_FALSE(survivor.IsRegistered()) << "the system's end must unregister it";
}

TEST(GestureSystemTest, ARecognizerRemovedByAnotherCallbackHearsNothingMore) {
  GestureSystem system;
  LongPressGestureRecognizer first;
  auto second = std::make_unique<LongPressGestureRecognizer>();
  first.minimumPressDuration = 0.0f;
  second->minimumPressDuration = 0.0f;
  int secondChanges = 0;
  // This destroys second while the system is still working through its recognizers. Both would
  // begin in this same Update, so the system must notice the removal before it reaches second, or
  // it would use a dead object.
  first.AddStateChangedCallback([&](GestureRecognizer&) { second.reset(); });
  second->AddStateChangedCallback([&](GestureRecognizer&) { ++secondChanges; });
  system.Add(first);
  system.Add(*second);
  system.HandlePointer(Down(1, 1));
  system.Update(kFrame);
  EXPECT_EQ(first.State(), GestureState::Began);
  EXPECT_EQ(secondChanges, 0);
  EXPECT_EQ(system.RecognizerCount(), 1u);
}

}  // namespace
}  // namespace quenby::engine
