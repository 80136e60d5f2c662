// Button clicks and touch routing: which presses the UI takes, and which click.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Button.h"

namespace quenby::engine::testing {
namespace {

// Puts one button in the middle of the 720 x 1280 canvas and counts its clicks. Its rect runs from
// x 260 to 460 and from y 590 to 690, and the points pressed in the tests are chosen against those
// edges.
class ButtonTest : public UiTestScene {
 protected:
  ButtonTest() : node(Widget("button", {360, 640}, {200, 100})) {
    button = &node.AddComponent<Button>();
    subscription = button->OnClick().Subscribe([this](const Unit&) { ++clicks; });
  }

  Node& node;
  Button* button = nullptr;
  // Held as a member so that the click handler stays subscribed for the whole test.
  Disposable subscription;
  int clicks = 0;
};

struct TapCase {
  const char* name;
  std::vector<Vec2> path;  // down at the first point, moves, up at the last
  bool interactable;
  // Expected answer for the press, the moves and the release alike: whether a finger belongs to
  // the UI is settled by its press and holds until it lifts.
  bool expectTaken;
  int expectClicks;
};

TEST_F(ButtonTest, ClicksOnlyOnReleaseInsideAfterPressInside) {
  // The edge point is the rect's corner, 360 + 100 and 640 + 50, and the border counts as inside.
  const Vec2 inside{360, 640}, edge{460, 690}, outside{600, 640};
  const TapCase cases[] = {
      {"press and release inside", {inside, inside}, true, true, 1},
      {"release on the edge", {inside, edge}, true, true, 1},
      {"release outside", {inside, outside}, true, true, 0},
      {"drag out and back in", {inside, outside, inside}, true, true, 1},
      {"press outside, release inside", {outside, inside}, true, false, 0},
      {"not interactable: kept from the gestures, no click", {inside, inside}, false, true, 0},
  };
  for (const TapCase& c : cases) {
    // The rows share one button, so the counter and the interactable flag are set afresh for each.
    clicks = 0;
    button->interactable = c.interactable;
    const bool taken = Down(c.path.front());
    // Only the points between the first and the last are moves, so a path of two points has none.
    // Writing i + 1 < size avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) {
      EXPECT_EQ(Move(c.path[i]), c.expectTaken) << c.name << ": move " << i;
    }
    EXPECT_EQ(Up(c.path.back()), c.expectTaken) << c.name << ": up";
    EXPECT_EQ(taken, c.expectTaken) << c.name << ": press taken by the UI";
    EXPECT_EQ(clicks, c.expectClicks) << c.name << ": clicks";
    EXPECT_FALSE(button->IsPressed()) << c.name << ": still pressed after the release";
  }
}

TEST_F(ButtonTest, AnImageNotDrawnOrAnInactiveNodeTakesNoTaps) {
  // The button is hit through its image. Each switch is turned off alone and restored before the
  // next, so a refusal can only come from the one under test.
  Image& image = *node.GetComponent<Image>();
  image.enabled = false;
  EXPECT_FALSE(Tap({360, 640})) << "undrawn image took the press";
  image.enabled = true;
  image.raycastTarget = false;
  EXPECT_FALSE(Tap({360, 640})) << "image that is no raycast target took the press";
  image.raycastTarget = true;
  canvas.SetActive(false);
  EXPECT_FALSE(Tap({360, 640})) << "button under an inactive canvas took the press";
  EXPECT_EQ(clicks, 0);
  canvas.SetActive(true);
  EXPECT_TRUE(Tap({360, 640})) << "shown again, the button must take presses";
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HidingTheButtonDuringThePressCancelsTheClick) {
  ASSERT_TRUE(Down({360, 640}));
  // The finger is already captured here. Its release stays with the UI, but the click needs a
  // button that can still be hit at that moment.
  node.GetComponent<Image>()->enabled = false;
  EXPECT_TRUE(Up({360, 640})) << "the release of a captured finger still belongs to the UI";
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DestroyingTheButtonDuringThePressKeepsTheFingerAndDoesNotCrash) {
  ASSERT_TRUE(Down({360, 640}));
  // The fixture's node and button refer to a dead object after this, so the rest of the test talks
  // only to the UI system, whose hold on the finger must outlast the button.
  scene.Destroy(node.Handle());
  EXPECT_TRUE(Move({370, 640}));
  EXPECT_TRUE(Up({370, 640}));
  EXPECT_FALSE(Move({370, 640})) << "after the release the finger is free again";
}

TEST_F(ButtonTest, TheTopMostControlTakesThePress) {
  // The later sibling draws on top; a canvas of lower sorting order lies below, even when
  // it was created later.
  Node& above = Widget("above", {360, 640}, {200, 100});
  int aboveClicks = 0;
  Disposable s1 =
      above.AddComponent<Button>().OnClick().Subscribe([&](const Unit&) { ++aboveClicks; });
  EXPECT_TRUE(Tap({360, 640}));
  EXPECT_EQ(aboveClicks, 1) << "the later sibling is on top";
  EXPECT_EQ(clicks, 0);

  Node& lowCanvas = scene.CreateNode("LowCanvas");
  lowCanvas.AddComponent<Canvas>().sortingOrder = -1;
  int lowClicks = 0;
  Disposable s2 = Widget("low", {360, 640}, {200, 100}, &lowCanvas)
                      .AddComponent<Button>()
                      .OnClick()
                      .Subscribe([&](const Unit&) { ++lowClicks; });
  // Set explicitly so that the comparison with -1 does not depend on the default order.
  canvas.GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_TRUE(Tap({360, 640}));
  EXPECT_EQ(lowClicks, 0) << "a canvas of lower sorting order lies below";
  EXPECT_EQ(aboveClicks, 2);

  // Greyed out on top: it keeps the press from the one below and does not click itself.
  above.GetComponent<Button>()->interactable = false;
  EXPECT_TRUE(Tap({360, 640})) << "a greyed-out control still keeps the press from the gestures";
  EXPECT_EQ(clicks, 0) << "the press must not fall through to the button below";
  EXPECT_EQ(aboveClicks, 2) << "a greyed-out control does not click";
}

TEST_F(ButtonTest, EachFingerKeepsItsOwnPress) {
  // Finger 1 holds the button while finger 2 goes down on empty canvas and lifts over the button.
  // Ownership goes by finger id, so that release neither clicks nor ends the first press.
  ASSERT_TRUE(Down({360, 640}, 1));
  EXPECT_FALSE(Down({100, 100}, 2)) << "a second finger elsewhere goes to the gestures";
  EXPECT_FALSE(Up({360, 640}, 2)) << "the second finger's release is not the button's";
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Up({360, 640}, 1));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedAndDisabledLooksTintTheImage) {
  button->pressedTint = {0.5f, 0.5f, 0.5f, 1.0f};
  button->disabledTint = {1.0f, 1.0f, 1.0f, 0.25f};
  // Draws into a fresh list and returns the colour of the first vertex, which is where the tint
  // must arrive.
  const auto drawnColour = [&] {
    DrawList list;
    ui.Draw(list);
    EXPECT_EQ(list.batches().size(), 1u);
    return list.batches().at(0).vertices.at(0).color;
  };
  EXPECT_FLOAT_EQ(drawnColour().r, 1.0f);
  Down({360, 640});
  EXPECT_FLOAT_EQ(drawnColour().r, 0.5f) << "pressed look";
  Up({360, 640});
  button->interactable = false;
  // Alpha is compared because the disabled tint leaves red at 1, the same as the normal look.
  EXPECT_FLOAT_EQ(drawnColour().a, 0.25f) << "disabled look";

  // An icon inside the button greys out with it.
  const auto drawnAlphas = [&] {
    DrawList list;
    ui.Draw(list);
    std::vector<float> alphas;
    for (const auto& batch : list.batches()) {
      for (const auto& v : batch.vertices) alphas.push_back(v.color.a);
    }
    return alphas;
  };
  // The vertex count of the button alone. The icon must double it, otherwise the alpha check below
  // could pass without any icon being drawn.
  const size_t buttonOnly = drawnAlphas().size();
  Node& icon = Widget("Icon", {360, 640}, {40, 40}, &node);
  icon.GetComponent<Image>()->raycastTarget = false;
  const std::vector<float> withIcon = drawnAlphas();
  ASSERT_EQ(withIcon.size(), 2 * buttonOnly) << "the button and its icon are drawn";
  for (float a : withIcon) EXPECT_FLOAT_EQ(a, 0.25f) << "a disabled button and its icon";
  scene.Destroy(icon.Handle());

  button->interactable = true;
  button->pressedScale = 0.9f;
  Down({360, 640});
  EXPECT_FLOAT_EQ(ui.LayoutOf(node)->size.x, 180.0f) << "pressed, the button shrinks";
  const int before = clicks;
  // Pressed, the button spans x 270 to 450, at full size 260 to 460. The point 455 lies between
  // the two, so it clicks only if the release is tested against the full-size rect.
  EXPECT_TRUE(Up({455, 640}));
  EXPECT_EQ(clicks, before + 1) << "a release inside the full-size rect clicks";
  EXPECT_FLOAT_EQ(ui.LayoutOf(node)->size.x, 200.0f) << "released, it is full size again";
}

}  // namespace
}  // namespace quenby::engine::testing
