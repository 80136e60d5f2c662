// Anchoring on the reference canvas and on taller or wider ones, local positions as
// offsets with y up, scale, and what gets drawn.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace quenby::engine::testing {
namespace {

using LayoutTest = UiTestScene;

::testing::AssertionResult Near(Vec2 actual, Vec2 expected) {
  // Both axes must agree to within a thousandth of a pixel. A NaN coordinate fails the comparison
  // and so counts as a mismatch.
  if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y
                                       << "), got (" << actual.x << ", " << actual.y << ")";
}

TEST_F(LayoutTest, AnchorsKeepWidgetsOnTheirEdgesOfATallerOrWiderCanvas) {
  struct Case {
    const char* name;
    // The offset is a local position with y up, while the expected corners are canvas pixels with
    // y down.
    Vec2 anchor, pivot, offset, size;
    // expected top-left on 720x1280, on 720x1600 and on 1000x1280
    Vec2 reference, taller, wider;
  };
  // On 720 x 1280 the top-right row puts its pivot at (720 - 20, 0 + 20) = (700, 20). That pivot
  // is the widget's own top-right corner, so the left edge is 700 - 100 = 600. At width 1000 it
  // becomes 880. The bottom row has its lower edge at 1280 - 100 = 1180 and its top 60 higher, at
  // 1120.
  const Case cases[] = {
      {"top-right corner", {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {600, 20}, {600, 20}, {880, 20}},
      {"bottom centre",
       {0.5f, 0},
       {0.5f, 0},
       {0, 100},
       {200, 60},
       {260, 1120},
       {260, 1440},
       {400, 1120}},
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {310, 590},
       {310, 750},
       {450, 590}},
  };
  for (const Case& c : cases) {
    Node& node = scene.CreateNode(c.name, &canvas);
    UiRect& rect = node.AddComponent<UiRect>(c.anchor, c.size);
    rect.pivot = c.pivot;
    node.SetLocalPosition({c.offset.x, c.offset.y, 0});
    const Vec2 sizes[] = {{720, 1280}, {720, 1600}, {1000, 1280}};
    const Vec2 expected[] = {c.reference, c.taller, c.wider};
    for (int i = 0; i < 3; ++i) {
      // The size changes after the widget was made, so the layout has to follow the current canvas
      // and not the one it was created on. Each pass sets the size again, so nothing carries over
      // between rows.
      ui.SetCanvasSize(sizes[i]);
      const auto layout = ui.LayoutOf(node);
      ASSERT_TRUE(layout.has_value()) << c.name;
      EXPECT_TRUE(Near(layout->topLeft, expected[i]))
          << c.name << " on a " << sizes[i].x << "x" << sizes[i].y << " canvas";
      EXPECT_TRUE(Near(layout->size, c.size)) << c.name << ": size stays in px";
    }
  }
}

TEST_F(LayoutTest, StretchedAnchorsFillTheCanvasWhateverItsSize) {
  Node& backdrop = scene.CreateNode("blackScreen", &canvas);
  UiRect& rect = backdrop.AddComponent<UiRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  // With stretched anchors the size is added to the span between them, so zero means exactly the
  // canvas.
  rect.size = {0, 0};
  ui.SetCanvasSize({720, 1600});
  const auto layout = ui.LayoutOf(backdrop);
  ASSERT_TRUE(layout.has_value());
  EXPECT_TRUE(Near(layout->topLeft, {0, 0}));
  EXPECT_TRUE(Near(layout->size, {720, 1600}));
}

TEST_F(LayoutTest, LocalYIsAnOffsetUpwardAndChildrenFollowParentsAndScale) {
  Node& label = Widget("countDownText", {360, 640}, {300, 100});
  Node& child = scene.CreateNode("icon", &label);
  child.AddComponent<UiRect>(Vec2{1, 0.5f}, Vec2{20, 20});  // on the parent's right edge
  // Replaces the offset that Widget had set, which was (0, 0) for a centre of (360, 640). The
  // label's centre goes to 640 - 100 = 540, and its right edge, where the child is anchored, is at
  // 360 + 150 = 510.
  label.SetLocalPosition({0, 100, 0});
  EXPECT_TRUE(Near(*ui.WidgetCentre(label), {360, 540})) << "local y +100 moves 100 px up";
  EXPECT_TRUE(Near(*ui.WidgetCentre(child), {510, 540})) << "the child moves with its parent";

  // The label doubles about its centre, so that point stays put while the right edge moves to 360
  // + 300 = 660. The child inherits the scale, and its 20 px become 40.
  label.SetLocalScale({2, 2});
  EXPECT_TRUE(Near(ui.LayoutOf(label)->size, {600, 200})) << "scaled about the pivot";
  EXPECT_TRUE(Near(*ui.WidgetCentre(label), {360, 540}));
  EXPECT_TRUE(Near(*ui.WidgetCentre(child), {660, 540})) << "anchors follow the scaled rect";
  EXPECT_TRUE(Near(ui.LayoutOf(child)->size, {40, 40}));
}

TEST_F(LayoutTest, NodesOutsideACanvasHaveNoPlace) {
  Node& loose = scene.CreateNode("world thing");
  loose.AddComponent<UiRect>();
  EXPECT_FALSE(ui.WidgetCentre(loose).has_value());
  // The child has a parent with a rect but still no canvas above it. The answer is empty rather
  // than a position of zero.
  EXPECT_FALSE(ui.WidgetCentre(scene.CreateNode("child", &loose)).has_value());
}

TEST_F(LayoutTest, LabelsDrawInCanvasOrderAndOnlyWhileEnabled) {
  Node& front = scene.CreateNode("FrontCanvas");
  front.AddComponent<Canvas>().sortingOrder = 5;
  // Made before the widget on the lower canvas, so the order of the texts below must come from the
  // sorting order and not from creation.
  Node& top = Widget("top", {360, 640}, {300, 100}, &front);
  top.AddComponent<Label>("top");
  Node& under = Widget("under", {360, 200}, {300, 100});
  Label& label = under.AddComponent<Label>("under");
  label.alignment = TextAlign::Left;

  DrawList list;
  ui.Draw(list);
  ASSERT_EQ(list.texts().size(), 2u);
  EXPECT_EQ(list.texts()[0].text, "under") << "the lower canvas draws first";
  EXPECT_EQ(list.texts()[1].text, "top");
  // The label's rect is 300 wide around x 360, so its left edge is at 210; y stays at the vertical
  // centre.
  EXPECT_TRUE(Near(list.texts()[0].position, {210, 200})) << "left-aligned at the left edge";

  label.enabled = false;
  // The list is reused, so the two texts of the first drawing must go before the second count.
  list.Clear();
  ui.Draw(list);
  ASSERT_EQ(list.texts().size(), 1u) << "a disabled label draws nothing";
  EXPECT_EQ(list.texts()[0].text, "top");
  EXPECT_TRUE(under.ActiveSelf()) << "switching the drawing leaves the node active";
}

TEST_F(LayoutTest, EdgePinnedWidgetsKeepClearOfTheScreensCoveredEdges) {
  // A notch of 120 px at the top, a home bar of 60 at the bottom, rounded corners of 10
  // and 20 at the sides, on a tall phone canvas.
  ui.SetCanvasSize({720, 1560});
  // The four values are left, top, right and bottom, as the expected positions show.
  ui.SetSafeInsets({10, 120, 20, 60});
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, size;
    Vec2 topLeft, drawnSize;
  };
  // An inset applies on an axis only where both anchors sit on the same edge. The top-right row is
  // anchored at (700, 120) and centred there, which gives (650, 95). The bar spans the full width,
  // so x and width stay, while its centre moves down to 120 and its top to 80. Anchors in the
  // middle or stretched over the whole canvas do not move.
  const Case cases[] = {
      {"top right", {1, 1}, {1, 1}, {100, 50}, {720 - 20 - 50, 120 - 25}, {100, 50}},
      {"top centre", {0.5f, 1}, {0.5f, 1}, {100, 50}, {310, 120 - 25}, {100, 50}},
      {"bottom left", {0, 0}, {0, 0}, {100, 50}, {10 - 50, 1560 - 60 - 25}, {100, 50}},
      {"centre stays with the world", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {310, 755}, {100, 50}},
      {"backdrop still covers the screen", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {720, 1560}},
      {"bar across the top moves down only", {0, 1}, {1, 1}, {0, 80}, {0, 120 - 40}, {720, 80}},
  };
  for (const Case& c : cases) {
    Node& node = scene.CreateNode(c.name, &canvas);
    UiRect& rect = node.AddComponent<UiRect>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.size = c.size;
    const auto layout = ui.LayoutOf(node);
    ASSERT_TRUE(layout.has_value()) << c.name;
    EXPECT_TRUE(Near(layout->topLeft, c.topLeft)) << c.name;
    EXPECT_TRUE(Near(layout->size, c.drawnSize)) << c.name;
  }
}

TEST_F(LayoutTest, OnlyWidgetsRightUnderTheCanvasMoveAndTheirChildrenGoWithThem) {
  ui.SetSafeInsets({0, 100, 0, 0});
  Node& corner = scene.CreateNode("settingsButton", &canvas);
  corner.AddComponent<UiRect>(Vec2{1, 1}, Vec2{96, 96});
  Node& icon = scene.CreateNode("icon", &corner);
  // The parent's top-right corner is 48 px from its centre at (720, 100), so the child's centre is
  // (768, 52). If the child took the inset as well, its y would be 152.
  icon.AddComponent<UiRect>(Vec2{1, 1}, Vec2{20, 20});  // pinned to its parent's corner
  const auto button = ui.LayoutOf(corner);
  const auto child = ui.LayoutOf(icon);
  ASSERT_TRUE(button && child);
  EXPECT_TRUE(Near(button->Centre(), {720, 100}));
  EXPECT_TRUE(Near(child->Centre(), {720 + 48, 100 - 48}))
      << "the child follows its button and takes no inset of its own";

  // A press lands where the widget is drawn, not where it would be without the inset.
  corner.AddComponent<Image>();
  corner.AddComponent<Button>();
  // The button is drawn from y 52 to 148, so 110 hits it. Without the inset it would reach from
  // -48 to 48 and 30 would hit instead.
  EXPECT_TRUE(Down({700, 110}));
  // Lifts the finger first, because the next press uses the same id and must be judged on its own.
  Up({700, 110});
  EXPECT_FALSE(Down({700, 30})) << "the covered strip above the button is not the button";
}

}  // namespace
}  // namespace quenby::engine::testing
