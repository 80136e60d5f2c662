// Through the engine's frame: a press that begins on a button is the button's and never
// reaches the gestures; other presses do; the UI draws after the world.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "support/PointerEvent.h"

namespace quenby::engine {
namespace {

// Counts the pointer events that got past the UI.
class CountingRecognizer : public GestureRecognizer {
 public:
  int events = 0;

 protected:
  void OnPointer(const InputEvent&) override { ++events; }
  void OnFrame(float) override {}
};

using quenby::testing::Pointer;

TEST(EngineRoutingTest, ButtonPressesStayInTheUiOtherPressesReachTheGestures) {
  Engine engine(Platform{}, 1);
  CountingRecognizer gestures;
  engine.gestures.Add(gestures);
  Node& canvas = engine.scene.CreateNode("GameCanvas");
  canvas.AddComponent<Canvas>();
  Node& node = engine.scene.CreateNode("settingsButton", &canvas);
  node.AddComponent<UiRect>(Vec2{1, 1}, Vec2{100, 100}).pivot = {1, 1};
  node.AddComponent<Image>();
  int clicks = 0;
  Disposable s = node.AddComponent<Button>().OnClick().Subscribe([&](const Unit&) { ++clicks; });
  engine.Start();

  const std::optional<Vec2> centre = engine.ui.WidgetCentre(node);
  ASSERT_TRUE(centre.has_value());
  EXPECT_FLOAT_EQ(centre->x, 670.0f);
  EXPECT_FLOAT_EQ(centre->y, 50.0f);
  engine.RunFrame({Pointer(InputEventKind::PointerDown, *centre)});
  engine.RunFrame({Pointer(InputEventKind::PointerMove, {600, 300}),
                   Pointer(InputEventKind::PointerUp, *centre)});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(gestures.events, 0) << "the button's finger must not reach the gestures";

  engine.RunFrame({Pointer(InputEventKind::PointerDown, {360, 900}),
                   Pointer(InputEventKind::PointerUp, {360, 900})});
  EXPECT_EQ(gestures.events, 2) << "a press on the play field belongs to the gestures";
  EXPECT_EQ(clicks, 1);
}

TEST(EngineRoutingTest, TheUiDrawsAfterTheWorld) {
  Engine engine(Platform{}, 1);
  Node& canvas = engine.scene.CreateNode("GameCanvas");
  canvas.AddComponent<Canvas>();
  Node& backdrop = engine.scene.CreateNode("blackScreen", &canvas);
  backdrop.AddComponent<UiRect>();
  backdrop.AddComponent<Image>("", Color::Black());
  // Created after the canvas, yet a world sprite still draws below the UI.
  engine.scene.CreateNode("Face").AddComponent<SpriteRenderer>().texture = "art/face.png";
  DrawList list;
  engine.Render(list);
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].texture, "art/face.png");
  EXPECT_EQ(list.batches()[1].texture, "");
}

}  // namespace
}  // namespace quenby::engine
