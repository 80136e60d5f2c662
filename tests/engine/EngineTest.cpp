// The frame loop: how frames turn into physics steps, the order in which a frame runs the
// composition root's hooks and the behaviours, and which behaviours a pass runs when
// nodes come, go, or are switched off while it runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Timers.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "support/PointerEvent.h"

namespace quenby::engine {
namespace {

using Journal = std::vector<std::string>;

std::string Joined(const Journal& journal) {
  std::string out;
  for (const std::string& entry : journal) out += (out.empty() ? "" : ", ") + entry;
  return out;
}

// Writes "<name>.Start" and "<name>.Update" into a journal the test owns, and runs an
// optional action from either, so a case can create or destroy nodes mid-pass.
class Recorder : public Behaviour {
 public:
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  void Start() override {
    journal_.push_back(name_ + ".Start");
    if (onStart) onStart(*this);
  }
  void Update(float deltaSeconds) override {
    EXPECT_FLOAT_EQ(deltaSeconds, static_cast<float>(kFrameSeconds)) << name_;
    journal_.push_back(name_ + ".Update");
    if (onUpdate) onUpdate(*this);
  }

  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onUpdate;

 private:
  Journal& journal_;
  std::string name_;
};

struct World {
  Engine engine{Platform{}, 1};
  Journal journal;

  Recorder& Add(const std::string& name, Node* parent = nullptr) {
    return engine.scene.CreateNode(name, parent).AddComponent<Recorder>(journal, name);
  }
  // The journal of one frame, emptied for the next.
  Journal Frame() {
    journal.clear();
    engine.RunFrame({});
    return journal;
  }
};

// Two behaviours in tree order: "first" on a root node, then "second" on a child of the
// root "holder", so a case can act on the later node or on its parent.
struct TwoBehaviours : World {
  Recorder& first = Add("first");
  Node& holder = engine.scene.CreateNode("holder");
  Recorder& second = Add("second", &holder);
};

TEST(EngineFrameLoop, FramesBecomePhysicsStepsAtFiftyASecond) {
  // A frame is 1/60 s and a step 1/50 s: a step is due once the accumulated frame time
  // reaches 1/50 s, so the first frame has none and every later one has at most one.
  const struct {
    int frames;
    int steps;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 4}, {6, 5}, {60, 50}, {600, 500}};
  for (const auto& c : cases) {
    World w;
    int fixedTicks = 0;
    int ticks = 0;
    w.engine.hooks.fixedTick.push_back([&] { ++fixedTicks; });
    w.engine.hooks.tick.push_back([&] { ++ticks; });
    w.engine.Start();
    for (int i = 0; i < c.frames; ++i) w.engine.RunFrame({});
    EXPECT_EQ(fixedTicks, c.steps) << c.frames << " frames";
    EXPECT_EQ(ticks, c.frames) << c.frames << " frames";
    EXPECT_EQ(w.engine.clock.frame, c.frames);
    EXPECT_NEAR(w.engine.clock.seconds, c.frames / 60.0, 1e-9) << c.frames << " frames";
  }
}

TEST(EngineFrameLoop, StepsPerFrameFollowTheAccumulator) {
  World w;
  std::string steps;
  int fixedTicks = 0;
  w.engine.hooks.fixedTick.push_back([&] { ++fixedTicks; });
  w.engine.Start();
  for (int frame = 0; frame < 12; ++frame) {
    fixedTicks = 0;
    w.engine.RunFrame({});
    steps += std::to_string(fixedTicks);
  }
  // Five steps every six frames, the frame without one first.
  EXPECT_EQ(steps, "011111011111");
}

TEST(EngineFrameLoop, NoHookRunsBeforeStartAndInitializeRunsOnce) {
  World w;
  w.engine.hooks.initialize.push_back([&] { w.journal.push_back("initialize"); });
  w.engine.hooks.fixedTick.push_back([&] { w.journal.push_back("fixed"); });
  w.engine.hooks.tick.push_back([&] { w.journal.push_back("tick"); });
  EXPECT_EQ(Joined(w.Frame()), "");
  EXPECT_EQ(Joined(w.Frame()), "") << "a frame with a physics step, still before Start";
  w.journal.clear();
  w.engine.Start();
  w.engine.Start();
  EXPECT_EQ(Joined(w.journal), "initialize");
  EXPECT_EQ(Joined(w.Frame()), "fixed, tick");
}

TEST(EngineFrameLoop, AFrameRunsStepsThenTicksThenBehavioursThenTimers) {
  World w;
  w.engine.hooks.fixedTick.push_back([&] { w.journal.push_back("fixed 1"); });
  w.engine.hooks.fixedTick.push_back([&] { w.journal.push_back("fixed 2"); });
  w.engine.hooks.tick.push_back([&] { w.journal.push_back("tick 1"); });
  w.engine.hooks.tick.push_back([&] { w.journal.push_back("tick 2"); });
  Node& parent = w.engine.scene.CreateNode("parent");
  w.Add("first", &parent);
  w.Add("second");
  w.Add("child", &parent);
  w.engine.Start();
  // A timer due in this frame fires after the behaviours, on the clock after the frame.
  const Disposable timer = w.engine.scheduler.Schedule(0.0, [&] { w.journal.push_back("timer"); });

  EXPECT_EQ(Joined(w.Frame()),
            "tick 1, tick 2, first.Start, first.Update, child.Start, child.Update, "
            "second.Start, second.Update, timer");
  EXPECT_EQ(Joined(w.Frame()),
            "fixed 1, fixed 2, tick 1, tick 2, first.Update, child.Update, second.Update");
}

TEST(EngineFrameLoop, HooksAddedByAHookRunInTheSamePass) {
  World w;
  w.engine.hooks.tick.push_back([&] {
    w.journal.push_back("outer");
    if (w.engine.hooks.tick.size() == 1) {
      w.engine.hooks.tick.push_back([&] { w.journal.push_back("added"); });
    }
  });
  w.engine.Start();
  EXPECT_EQ(Joined(w.Frame()), "outer, added");
  EXPECT_EQ(Joined(w.Frame()), "outer, added");
}

TEST(EngineFrameLoop, ABehaviourStartsInThePassThatFirstSeesItsNode) {
  // Where a behaviour is created decides the frame of its Start: the pass collects its
  // behaviours after the hooks and before the first runs.
  const struct {
    const char* where;
    int startFrame;  // frame (1 = the first) whose journal shows "late.Start"
  } cases[] = {
      {"fixed hook", 2},  // the first frame has no physics step
      {"tick hook", 1},  {"earlier behaviour's Update", 2}, {"earlier behaviour's Start", 2},
      {"timer", 2},
  };
  for (const auto& c : cases) {
    World w;
    const std::string where = c.where;
    bool created = false;
    auto create = [&] {
      if (created) return;
      created = true;
      w.Add("late");
    };
    if (where == "fixed hook") w.engine.hooks.fixedTick.push_back(create);
    if (where == "tick hook") w.engine.hooks.tick.push_back(create);
    Recorder& early = w.Add("early");
    if (where == "earlier behaviour's Update") early.onUpdate = [&](Recorder&) { create(); };
    if (where == "earlier behaviour's Start") early.onStart = [&](Recorder&) { create(); };
    w.engine.Start();
    Disposable timer;
    if (where == "timer") timer = w.engine.scheduler.Schedule(0.0, create);

    int startFrame = 0;
    for (int frame = 1; frame <= 3 && startFrame == 0; ++frame) {
      const Journal journal = w.Frame();
      for (size_t i = 0; i < journal.size(); ++i) {
        if (journal[i] != "late.Start") continue;
        startFrame = frame;
        ASSERT_LT(i + 1, journal.size()) << c.where;
        EXPECT_EQ(journal[i + 1], "late.Update") << c.where << ": Update follows Start at once";
      }
    }
    EXPECT_EQ(startFrame, c.startFrame) << c.where;
  }
}

TEST(EngineFrameLoop, DestroyedNodesRunNoFurtherBehaviour) {
  const struct {
    const char* name;
    std::function<void(TwoBehaviours&)> arrange;
    const char* firstFrame;
    const char* secondFrame;
  } cases[] = {
      {"a behaviour that destroys its own node in Start",
       [](TwoBehaviours& w) {
         w.first.onStart = [&w](Recorder& self) {
           w.engine.scene.Destroy(self.GetNode().Handle());
         };
       },
       "first.Start, second.Start, second.Update", "second.Update"},
      {"a behaviour that destroys its own node in Update",
       [](TwoBehaviours& w) {
         w.first.onUpdate = [&w](Recorder& self) {
           w.engine.scene.Destroy(self.GetNode().Handle());
         };
       },
       "first.Start, first.Update, second.Start, second.Update", "second.Update"},
      {"a behaviour that destroys a later node in Start",
       [](TwoBehaviours& w) {
         w.first.onStart = [&w, node = w.second.GetNode().Handle()](Recorder&) {
           w.engine.scene.Destroy(node);
         };
       },
       "first.Start, first.Update", "first.Update"},
      {"a behaviour that destroys the parent of its own node in Start",
       [](TwoBehaviours& w) {
         w.second.onStart = [&w](Recorder& self) {
           w.engine.scene.Destroy(self.GetNode().Parent()->Handle());
         };
       },
       "first.Start, first.Update, second.Start", "first.Update"},
  };
  for (const auto& c : cases) {
    TwoBehaviours w;
    c.arrange(w);
    w.engine.Start();
    EXPECT_EQ(Joined(w.Frame()), c.firstFrame) << c.name;
    EXPECT_EQ(Joined(w.Frame()), c.secondFrame) << c.name;
  }
}

TEST(EngineFrameLoop, OnlyEnabledBehavioursOnActiveNodesRun) {
  const struct {
    const char* name;
    std::function<void(TwoBehaviours&)> arrange;
    const char* firstFrame;
  } cases[] = {
      {"a disabled behaviour", [](TwoBehaviours& w) { w.second.enabled = false; },
       "first.Start, first.Update"},
      {"a behaviour on an inactive node",
       [](TwoBehaviours& w) { w.second.GetNode().SetActive(false); }, "first.Start, first.Update"},
      {"a behaviour under an inactive parent", [](TwoBehaviours& w) { w.holder.SetActive(false); },
       "first.Start, first.Update"},
      {"a behaviour disabled by an earlier one in the same pass",
       [](TwoBehaviours& w) { w.first.onUpdate = [&w](Recorder&) { w.second.enabled = false; }; },
       "first.Start, first.Update"},
      {"a behaviour whose parent an earlier one switches off in the same pass",
       [](TwoBehaviours& w) { w.first.onUpdate = [&w](Recorder&) { w.holder.SetActive(false); }; },
       "first.Start, first.Update"},
  };
  for (const auto& c : cases) {
    TwoBehaviours w;
    c.arrange(w);
    w.engine.Start();
    EXPECT_EQ(Joined(w.Frame()), c.firstFrame) << c.name;
    EXPECT_EQ(Joined(w.Frame()), "first.Update") << c.name;
    EXPECT_FALSE(w.second.HasStarted()) << c.name << ": Start waits for the first frame it runs";

    // Switched back on, it starts on its next frame and runs from then on.
    w.first.onUpdate = nullptr;
    w.second.enabled = true;
    w.holder.SetActive(true);
    w.second.GetNode().SetActive(true);
    EXPECT_EQ(Joined(w.Frame()), "first.Update, second.Start, second.Update") << c.name;
    EXPECT_EQ(Joined(w.Frame()), "first.Update, second.Update") << c.name;
  }
}

TEST(EngineFrameLoop, APausedAppRunsNoFrameUntilItResumes) {
  World w;
  w.engine.hooks.tick.push_back([&] { w.journal.push_back("tick"); });
  w.Add("only");
  w.engine.Start();
  InputEvent pause;
  pause.kind = InputEventKind::AppPause;
  InputEvent resume;
  resume.kind = InputEventKind::AppResume;
  w.engine.RunFrame({pause});
  w.engine.RunFrame({});
  EXPECT_EQ(Joined(w.journal), "");
  EXPECT_EQ(w.engine.clock.frame, 0) << "game time stands still in the background";
  w.engine.RunFrame({resume});
  EXPECT_EQ(Joined(w.journal), "tick, only.Start, only.Update");
  EXPECT_EQ(w.engine.clock.frame, 1);
}

// Held, a frame runs only the held hooks and the behaviours that run while held: no game
// time passes, so no step, tick, timer or tween moves; released, play goes on from there.
TEST(EngineFrameLoop, AHeldGameRunsOnlyWhatServesThePlayer) {
  World w;
  w.engine.hooks.tick.push_back([&] { w.journal.push_back("tick"); });
  w.engine.hooks.fixedTick.push_back([&] { w.journal.push_back("step"); });
  w.engine.hooks.lateTick.push_back([&] { w.journal.push_back("late"); });
  w.engine.hooks.heldTick.push_back([&] { w.journal.push_back("held"); });
  w.Add("round");
  w.Add("backKey").runsWhileHeld = true;
  int fired = 0;
  Disposable timer = Timer(w.engine.scheduler, 0.05).Subscribe([&](int64_t) { ++fired; });
  w.engine.Start();
  w.engine.Hold(true);
  EXPECT_TRUE(w.engine.Held()) << "asked for between frames, the hold is at once";
  EXPECT_EQ(Joined(w.Frame()), "held, backKey.Start, backKey.Update");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Joined(w.Frame()), "held, backKey.Update") << i;
  EXPECT_EQ(w.engine.clock.frame, 0);
  EXPECT_EQ(w.engine.clock.seconds, 0.0);
  EXPECT_EQ(fired, 0) << "a timer ran while the game was held";
  w.engine.Hold(false);
  EXPECT_EQ(Joined(w.Frame()), "tick, round.Start, round.Update, backKey.Update, late");
  EXPECT_EQ(w.engine.clock.frame, 1);
  for (int i = 0; i < 3; ++i) w.Frame();
  EXPECT_EQ(fired, 1) << "the timer goes on from where it stood";
}

// A hold asked for by a hook waits for the next frame, so the frame that asks runs to its
// end; a release asked for while held waits likewise.
TEST(EngineFrameLoop, AHoldAskedForInAFrameStartsWithTheNext) {
  World w;
  bool askHold = false;
  bool askRelease = false;
  w.engine.hooks.tick.push_back([&] {
    w.journal.push_back("tick");
    if (askHold) w.engine.Hold(true);
  });
  w.engine.hooks.lateTick.push_back([&] { w.journal.push_back("late"); });
  w.engine.hooks.heldTick.push_back([&] {
    w.journal.push_back("held");
    if (askRelease) w.engine.Hold(false);
  });
  w.engine.Start();
  askHold = true;
  EXPECT_EQ(Joined(w.Frame()), "tick, late") << "the frame that asks runs to its end";
  askHold = false;
  askRelease = true;
  EXPECT_EQ(Joined(w.Frame()), "held");
  EXPECT_EQ(w.engine.clock.frame, 1);
  askRelease = false;
  EXPECT_EQ(Joined(w.Frame()), "tick, late");
  EXPECT_EQ(w.engine.clock.frame, 2);

  // A press holds its own frame: nothing of the round moves after the tap.
  Node& canvas = w.engine.scene.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& pause = w.engine.scene.CreateNode("pauseButton", &canvas);
  pause.AddComponent<UiRect>(Vec2{0.5f, 0.5f}, Vec2{100, 100});
  pause.AddComponent<Image>();
  Disposable click =
      pause.AddComponent<Button>().OnClick().Subscribe([&](Unit) { w.engine.Hold(true); });
  w.engine.SetCanvasSize({720, 1280});
  w.journal.clear();
  w.engine.RunFrame({quenby::testing::Pointer(InputEventKind::PointerDown, {360, 640}),
                     quenby::testing::Pointer(InputEventKind::PointerUp, {360, 640})});
  EXPECT_EQ(Joined(w.journal), "held");
  EXPECT_EQ(w.engine.clock.frame, 2);
}

}  // namespace
}  // namespace quenby::engine
