// The area a finger covers and the nearest place clear of it: the fingertip's disc and the
// strip below it are covered, nothing else is; and the place chosen is allowed and as
// near as any allowed place a fine search over the field finds. And the widgets drawn
// during play, which the nose keeps out from under.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "player/FingerClearance.h"

namespace quenby {
namespace {

constexpr float kClear = 1.5f;
const NoseField kField{{-3.15f, -4.75f}, {3.15f, 5.65f}};

TEST(FingerClearanceTest, TheFingertipAndTheFingerBelowItAreCovered) {
  const engine::Vec2 finger{0.5f, 1.0f};
  const struct {
    engine::Vec2 point;
    bool covered;
  } cases[] = {
      {{0.5f, 1.0f}, true},     // the touch point
      {{0.5f, 2.49f}, true},    // just inside the fingertip, above
      {{0.5f, 2.51f}, false},   // just outside it
      {{1.5f, 2.0f}, true},     // up and to the side, within the disc (1.41)
      {{1.6f, 2.1f}, false},    // up and to the side, beyond it (1.56)
      {{0.5f, -4.0f}, true},    // far below: the finger itself
      {{1.99f, -4.0f}, true},   // below, just inside the strip
      {{2.01f, -4.0f}, false},  // below, just beside it
      {{-1.01f, 0.9f}, false},  // beside the touch point
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnderFinger(c.point, finger, kClear), c.covered)
        << "(" << c.point.x << ", " << c.point.y << ")";
  }
  EXPECT_FALSE(UnderFinger(finger, finger, 0.0f)) << "no clearance covers nothing";
}

// The nearest allowed point on a fine grid over the field, to compare with.
float NearestAllowedBySearch(engine::Vec2 point, engine::Vec2 finger) {
  float best = std::numeric_limits<float>::infinity();
  constexpr float kStep = 0.01f;
  for (float x = kField.min.x; x <= kField.max.x + 1e-6f; x += kStep) {
    for (float y = kField.min.y; y <= kField.max.y + 1e-6f; y += kStep) {
      if (UnderFinger({x, y}, finger, kClear)) continue;
      best = std::min(best, engine::Length(engine::Vec2{x, y} - point));
    }
  }
  return best;
}

TEST(FingerClearanceTest, TheNoseMovesToTheNearestPlaceClearOfTheFinger) {
  struct Case {
    const char* what;
    engine::Vec2 point, finger;
  };
  std::vector<Case> cases = {
      {"on the touch point", {0.0f, 0.0f}, {0.0f, 0.0f}},
      {"lagging just below the margin", {0.3f, 1.2f}, {0.0f, 0.0f}},
      {"a finger at the top of the field", {0.0f, 5.65f}, {0.0f, 6.3f}},
      {"a finger in the top-left corner", {-3.15f, 5.65f}, {-3.6f, 6.4f}},
      {"a finger in the bottom-right corner", {3.0f, -4.7f}, {3.6f, -6.4f}},
      {"under the finger, near the left edge", {-3.0f, -2.0f}, {-2.5f, 0.0f}},
      {"beside the finger's tip", {1.2f, 0.1f}, {0.0f, 0.0f}},
  };
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-3.6f, 3.6f), y(-6.4f, 6.4f);
  for (int i = 0; i < 40; ++i) {
    const engine::Vec2 finger{x(random), y(random)};
    const engine::Vec2 offset{x(random) * 0.4f, y(random) * 0.2f};
    cases.push_back({"a random point near a random finger", kField.Clamp(finger + offset), finger});
  }
  for (const Case& c : cases) {
    const engine::Vec2 got = KeepClearOfFinger(c.point, c.finger, kClear, kField);
    const std::string where = std::string(c.what) + ": point (" + std::to_string(c.point.x) + ", " +
                              std::to_string(c.point.y) + "), finger (" +
                              std::to_string(c.finger.x) + ", " + std::to_string(c.finger.y) +
                              "), got (" + std::to_string(got.x) + ", " + std::to_string(got.y) +
                              ")";
    EXPECT_FALSE(UnderFinger(got, c.finger, kClear)) << where;
    EXPECT_TRUE(kField.Contains(got, 1e-5f)) << where;
    if (!UnderFinger(c.point, c.finger, kClear)) {
      EXPECT_TRUE(got == c.point) << "a point in the clear stays: " << where;
      continue;
    }
    // No allowed place the search finds is nearer, beyond the search's own step.
    EXPECT_LE(engine::Length(got - c.point), NearestAllowedBySearch(c.point, c.finger) + 1e-3f)
        << where;
  }
}

TEST(FingerClearanceTest, WithoutAClearanceOrRoomOnlyTheFieldCounts) {
  // No clearance: even the touch point itself is left alone.
  EXPECT_TRUE(KeepClearOfFinger({0.2f, 0.3f}, {0.2f, 0.3f}, 0.0f, kField) ==
              (engine::Vec2{0.2f, 0.3f}));
  // A field narrower than the finger, under it: nowhere is clear, so the point stays.
  const NoseField narrow{{-1.0f, -1.0f}, {1.0f, 1.0f}};
  const engine::Vec2 got = KeepClearOfFinger({0.5f, 0.0f}, {0.0f, 3.0f}, kClear, narrow);
  EXPECT_TRUE(got == (engine::Vec2{0.5f, 0.0f})) << got.x << ", " << got.y;
}

// Widgets drawn during play are boxes the nose keeps out of by a margin: it leaves one it
// is in across the nearest side that is open (in the field, clear of the other boxes and
// of the finger) and stays where it is when it is outside them all.
TEST(FingerClearanceTest, TheNoseKeepsOutFromUnderWidgets) {
  const NoseField pause{{2.5f, 4.4f}, {3.5f, 5.4f}};  // in the field's top right corner
  const NoseField banner{{-3.4f, -1.0f}, {3.4f, 1.6f}};
  const engine::Vec2 farFinger{0.0f, -6.4f};
  const struct {
    const char* what;
    engine::Vec2 point, finger;
    std::vector<NoseField> boxes;
    engine::Vec2 expected;
  } cases[] = {
      {"outside every box", {0.0f, 3.0f}, farFinger, {pause, banner}, {0.0f, 3.0f}},
      {"just under the corner button: out below it",
       {3.0f, 4.2f},
       farFinger,
       {pause},
       {3.0f, 3.9f}},
      {"in the corner button, nearer its left side",
       {2.7f, 5.0f},
       farFinger,
       {pause},
       {2.0f, 5.0f}},
      // Out to the left is nearest, but the finger is there: out below instead.
      {"its left side under the finger", {2.7f, 4.6f}, {0.6f, 4.6f}, {pause}, {2.7f, 3.9f}},
      {"in the banner's lower half: out below it",
       {0.5f, -0.6f},
       farFinger,
       {banner},
       {0.5f, -1.5f}},
      {"in the banner's upper half: out above it", {0.5f, 1.3f}, farFinger, {banner}, {0.5f, 2.1f}},
  };
  for (const auto& c : cases) {
    const engine::Vec2 got = KeepOutOfBoxes(c.point, c.boxes, 0.5f, c.finger, kClear, kField);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.what << ": (" << got.x << ", " << got.y << ")";
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.what << ": (" << got.x << ", " << got.y << ")";
  }
  // Boxed in on every side the field leaves: nowhere to go, so it stays.
  const NoseField all{{-4.0f, -6.0f}, {4.0f, 7.0f}};
  const engine::Vec2 stuck = KeepOutOfBoxes({1.0f, 1.0f}, {all}, 0.5f, farFinger, kClear, kField);
  EXPECT_TRUE(stuck == (engine::Vec2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace quenby
