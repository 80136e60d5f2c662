// The finger as the nose's states read it, through the engine's real gesture system:
// the phase frame by frame, the world position and the object under the finger.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/CircleCollider.h"
#include "player/PlayerInputHandler.h"
#include "support/PointerEvent.h"

namespace quenby {
namespace {

using Touch = PlayerInputHandler::PlayerTouchInput;
using engine::InputEvent;
using engine::InputEventKind;

using quenby::testing::Pointer;

const char* Name(Touch t) {
  switch (t) {
    case Touch::None:
      return "None";
    case Touch::TouchStart:
      return "TouchStart";
    case Touch::TouchUpdate:
      return "TouchUpdate";
    case Touch::TouchEnd:
      return "TouchEnd";
  }
  return "?";
}

TEST(PlayerInputHandlerTest, PhaseFollowsThePressFrameByFrame) {
  struct Frame {
    std::vector<InputEvent> events;
    Touch expected;
  };
  const engine::Vec2 a{200, 900}, b{260, 850};
  const std::vector<Frame> frames = {
      {{}, Touch::None},
      {{Pointer(InputEventKind::PointerDown, a)}, Touch::TouchStart},
      {{}, Touch::TouchUpdate},
      {{Pointer(InputEventKind::PointerMove, b)}, Touch::TouchUpdate},
      {{Pointer(InputEventKind::PointerUp, b)}, Touch::TouchEnd},
      {{}, Touch::TouchEnd},  // back to possible: the phase stays at the end
      {{Pointer(InputEventKind::PointerDown, a), Pointer(InputEventKind::PointerUp, a)},
       Touch::TouchEnd},  // a tap within one frame began and ended
      {{Pointer(InputEventKind::PointerDown, b)}, Touch::TouchStart},
  };
  engine::Engine engine(engine::Platform{}, 1);
  PlayerInputHandler input(engine);
  input.Initialize();
  engine.Start();
  for (size_t i = 0; i < frames.size(); ++i) {
    engine.RunFrame(frames[i].events);
    EXPECT_EQ(input.touchInput, frames[i].expected)
        << "frame " << i << ": expected " << Name(frames[i].expected) << ", was "
        << Name(input.touchInput);
  }
}

TEST(PlayerInputHandlerTest, FingerPositionAndTouchedObjectComeFromTheWorld) {
  engine::Engine engine(engine::Platform{}, 1);
  PlayerInputHandler input(engine);
  input.Initialize();
  engine::Node& link = engine.scene.CreateNode("VantleLink");
  link.SetTag("Vantle");
  link.SetWorldPosition({2.0f, 3.0f, 0.0f});
  link.AddComponent<engine::CircleCollider>().radius = 0.3f;
  engine.Start();

  struct Case {
    engine::Vec2 screen;
    engine::Vec2 world;
    bool touchesLink;
  };
  const Case cases[] = {
      {{360, 640}, {0.0f, 0.0f}, false},  // centre of the field, nothing there
      {{610, 340}, {2.5f, 3.0f}, true},   // half a unit beside the link: within the cast
      {{560, 340}, {2.0f, 3.0f}, true},   // on the link
      {{360, 340}, {0.0f, 3.0f}, false},  // 1.7 units away: out of reach
  };
  for (const Case& c : cases) {
    engine.RunFrame({Pointer(InputEventKind::PointerDown, c.screen)});
    const engine::Vec2 world = input.InputWorldPosition();
    EXPECT_NEAR(world.x, c.world.x, 1e-4) << "screen (" << c.screen.x << ", " << c.screen.y << ")";
    EXPECT_NEAR(world.y, c.world.y, 1e-4) << "screen (" << c.screen.x << ", " << c.screen.y << ")";
    EXPECT_EQ(input.TouchObject(), c.touchesLink ? &link : nullptr)
        << "screen (" << c.screen.x << ", " << c.screen.y << ")";
    engine.RunFrame({Pointer(InputEventKind::PointerUp, c.screen)});
  }
}

}  // namespace
}  // namespace quenby
