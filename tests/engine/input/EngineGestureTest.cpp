// Through the engine's frame: a press is recognised before the frame's tick hooks run, so
// the nose's state reads TouchStart on the very frame the finger goes down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/LongPressGestureRecognizer.h"

namespace quenby::engine {
namespace {

TEST(EngineGestureTest, TickHooksSeeThePhaseOfTheirOwnFrame) {
  Engine engine(Platform{}, 1);
  LongPressGestureRecognizer press;
  press.minimumPressDuration = 0.0f;
  engine.gestures.Add(press);
  std::vector<std::string> seen;
  engine.hooks.tick.push_back([&] {
    switch (press.State()) {
      case GestureState::Began:
        seen.push_back("Began");
        break;
      case GestureState::Executing:
        seen.push_back("Executing");
        break;
      case GestureState::Ended:
        seen.push_back("Ended");
        break;
      default:
        seen.push_back("-");
        break;
    }
  });
  engine.Start();
  InputEvent down;
  down.kind = InputEventKind::PointerDown;
  down.position = {360, 900};
  InputEvent up = down;
  up.kind = InputEventKind::PointerUp;
  engine.RunFrame({});
  engine.RunFrame({down});
  engine.RunFrame({});
  engine.RunFrame({up});
  engine.RunFrame({});
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "Began", "Executing", "Ended", "-"}));
  EXPECT_EQ(press.FocusPoint(), (Vec2{360, 900}));
}

}  // namespace
}  // namespace quenby::engine
