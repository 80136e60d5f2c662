// One movement step of the nose toward the finger: the range of lerpSpeed, the field, the
// finger that never covers the nose, and the two ways the finger steers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "player/FingerClearance.h"
#include "player/PlayerFacade.h"
#include "player/PlayerMove.h"

namespace quenby {
namespace {

std::string Str(engine::Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST(PlayerMoveTest, StepCoversTheClampedShareOfTheDistanceOnAllAxes) {
  struct Case {
    float lerpSpeed;
    engine::Vec3 expected;  // from (1, 2, 0.5) toward the finger (3, -1) + margin (0, 0.6)
  };
  const Case cases[] = {
      {1.0f, {3.0f, -0.4f, 0.0f}}, {2.5f, {3.0f, -0.4f, 0.0f}}, {0.0f, {1.0f, 2.0f, 0.5f}},
      {-1.0f, {1.0f, 2.0f, 0.5f}}, {0.5f, {2.0f, 0.8f, 0.25f}},
  };
  for (const Case& c : cases) {
    engine::Scene scene;
    engine::Node& nose = scene.CreateNode("Player");
    auto& facade = nose.AddComponent<PlayerFacade>();
    const PlayerMove::Settings settings{c.lerpSpeed, {0.0f, 0.6f}};
    PlayerMove move(facade, settings);
    for (int frame = 0; frame < 3; ++frame) {
      // With 0 and 1 every frame gives the same place; with 0.5 only the first is checked.
      nose.SetWorldPosition({1.0f, 2.0f, 0.5f});
      move.Move({3.0f, -1.0f});
      const engine::Vec3 p = nose.WorldPosition();
      EXPECT_NEAR(p.x, c.expected.x, 1e-6) << "lerpSpeed " << c.lerpSpeed << ": " << Str(p);
      EXPECT_NEAR(p.y, c.expected.y, 1e-6) << "lerpSpeed " << c.lerpSpeed << ": " << Str(p);
      EXPECT_NEAR(p.z, c.expected.z, 1e-6) << "lerpSpeed " << c.lerpSpeed << ": " << Str(p);
    }
  }
}

TEST(PlayerMoveTest, FullSpeedLandsExactlyOnTheTargetEveryFrame) {
  engine::Scene scene;
  engine::Node& nose = scene.CreateNode("Player");
  auto& facade = nose.AddComponent<PlayerFacade>();
  const PlayerMove::Settings settings{1.0f, {0.1f, 0.7f}};
  PlayerMove move(facade, settings);
  nose.SetWorldPosition({-2.3f, 1.7f, 0.3f});
  const engine::Vec2 fingers[] = {{0.37f, -2.91f}, {1.13f, 0.07f}, {-3.3f, 5.9f}};
  for (engine::Vec2 f : fingers) {
    move.Move(f);
    const engine::Vec3 expected{f.x + 0.1f, f.y + 0.7f, 0.0f};
    EXPECT_TRUE(nose.WorldPosition() == expected)
        << "finger (" << f.x << ", " << f.y << "): expected " << Str(expected) << ", was "
        << Str(nose.WorldPosition());
  }
}

// The margin lifts the nose above the finger; at the screen's edge the target stays in
// the field instead, so the nose cannot hide out of sight.
TEST(PlayerMoveTest, TargetStaysInsideTheField) {
  const struct {
    engine::Vec2 finger;
    engine::Vec2 expected;
  } cases[] = {
      {{0.5f, 6.4f}, {0.5f, 5.65f}},    // top edge: 0.6 above would be under the bar
      {{-3.6f, 0.0f}, {-3.15f, 0.6f}},  // left edge
      {{3.6f, -6.4f}, {3.15f, -5.8f}},  // bottom-right corner: the margin still lifts it
      {{0.0f, -6.4f}, {0.0f, -5.8f}},   // never below the field's floor, though
      {{1.0f, 2.0f}, {1.0f, 2.6f}},     // inside: margin only
  };
  for (const auto& c : cases) {
    engine::Scene scene;
    engine::Node& nose = scene.CreateNode("Player");
    auto& facade = nose.AddComponent<PlayerFacade>();
    const PlayerMove::Settings settings{1.0f, {0.0f, 0.6f}, {-3.15f, -5.9f}, {3.15f, 5.65f}};
    PlayerMove move(facade, settings);
    move.Move(c.finger);
    const engine::Vec3 p = nose.WorldPosition();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5)
        << "finger (" << c.finger.x << ", " << c.finger.y << "): " << Str(p);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5)
        << "finger (" << c.finger.x << ", " << c.finger.y << "): " << Str(p);
  }
}

// Wherever the finger goes, however fast, the nose is never under it: a nose lagging
// behind a finger that sweeps up is pushed ahead of it, a finger pressed at the top of the
// field moves the nose aside, and with the finger still the nose settles at the margin.
TEST(PlayerMoveTest, TheNoseIsNeverUnderTheFinger) {
  PlayerMove::Settings settings{0.25f, {0.0f, 1.65f}, {-3.15f, -4.75f}, {3.15f, 5.65f}, 1.5f};
  const struct {
    const char* what;
    engine::Vec2 from, to;  // the finger's path, world units
    int frames;
  } paths[] = {
      {"a fast sweep up the middle", {0.0f, -6.4f}, {0.0f, 6.4f}, 20},
      {"a flick up the left edge", {-3.6f, -6.0f}, {-3.2f, 6.4f}, 6},
      {"a swipe along the top", {-3.6f, 6.3f}, {3.6f, 6.3f}, 30},
      {"a jump onto the nose", {0.0f, -5.0f}, {0.0f, -3.35f}, 1},
      {"down the right edge", {3.6f, 6.4f}, {3.6f, -6.4f}, 40},
  };
  for (const auto& path : paths) {
    engine::Scene scene;
    engine::Node& nose = scene.CreateNode("Player");
    auto& facade = nose.AddComponent<PlayerFacade>();
    PlayerMove move(facade, settings);
    nose.SetWorldPosition({path.from.x, std::max(path.from.y + 1.65f, -4.75f), 0.0f});
    for (int f = 1; f <= path.frames + 60; ++f) {
      const float t = std::min(1.0f, static_cast<float>(f) / path.frames);
      const engine::Vec2 finger = path.from + (path.to - path.from) * t;
      move.Move(finger);
      const engine::Vec2 at = engine::ToVec2(nose.WorldPosition());
      ASSERT_FALSE(UnderFinger(at, finger, 1.5f))
          << path.what << ", frame " << f << ": nose " << Str(nose.WorldPosition())
          << " under the finger at (" << finger.x << ", " << finger.y << ")";
      ASSERT_TRUE(settings.Field().Contains(at, 1e-5f))
          << path.what << ": " << Str(nose.WorldPosition());
    }
  }
  // A finger held still in the open: the nose comes to rest at the margin above it.
  engine::Scene scene;
  engine::Node& nose = scene.CreateNode("Player");
  auto& facade = nose.AddComponent<PlayerFacade>();
  PlayerMove move(facade, settings);
  nose.SetWorldPosition({2.0f, -4.0f, 0.0f});
  for (int f = 0; f < 120; ++f) move.Move({-1.0f, 0.0f});
  EXPECT_NEAR(nose.WorldPosition().x, -1.0f, 1e-4) << Str(nose.WorldPosition());
  EXPECT_NEAR(nose.WorldPosition().y, 1.65f, 1e-4) << Str(nose.WorldPosition());
}

// Dragging anywhere: the nose moves by the finger's motion, not to it. A press far from
// the nose does not move it; it then follows the finger's path, stops at the field's edge
// and comes back from it at once; a new press picks it up where it was left.
TEST(PlayerMoveTest, DragMovesTheNoseByTheFingersMotion) {
  const PlayerMove::Settings settings{1.0f, {0.0f, 1.65f}, {-3.15f, -4.75f}, {3.15f, 5.65f}, 1.5f};
  engine::Scene scene;
  engine::Node& nose = scene.CreateNode("Player");
  auto& facade = nose.AddComponent<PlayerFacade>();
  PlayerMove move(facade, settings);
  move.SetControl(PlayerMove::Control::Drag);
  nose.SetWorldPosition({0.0f, 0.0f, 0.0f});
  const struct {
    engine::Vec2 finger;
    engine::Vec2 expected;
    bool lift = false;  // the finger is lifted before this press
  } steps[] = {
      {{2.0f, -5.0f}, {0.0f, 0.0f}},         // pressed far below: nothing moves
      {{2.5f, -4.0f}, {0.5f, 1.0f}},         // the finger's motion, not its place
      {{-3.5f, -4.0f}, {-3.15f, 1.0f}},      // stopped at the left edge...
      {{-3.0f, -4.0f}, {-2.65f, 1.0f}},      // ...and back from it at once
      {{1.0f, 3.0f}, {-2.65f, 1.0f}, true},  // a new press elsewhere: picked up there
      {{1.5f, 2.0f}, {-2.15f, 0.0f}},
  };
  for (const auto& s : steps) {
    if (s.lift) move.Release();
    move.Move(s.finger);
    EXPECT_NEAR(nose.WorldPosition().x, s.expected.x, 1e-5)
        << "finger (" << s.finger.x << ", " << s.finger.y << "): " << Str(nose.WorldPosition());
    EXPECT_NEAR(nose.WorldPosition().y, s.expected.y, 1e-5)
        << "finger (" << s.finger.x << ", " << s.finger.y << "): " << Str(nose.WorldPosition());
  }
  // Pressed right on the nose, it steps out from under the finger, and keeps that place
  // relative to it as the finger drags on.
  move.Release();
  move.Move({-2.15f, 0.0f});
  const engine::Vec2 hop = engine::ToVec2(nose.WorldPosition());
  EXPECT_FALSE(UnderFinger(hop, {-2.15f, 0.0f}, 1.5f)) << Str(nose.WorldPosition());
  EXPECT_NEAR(engine::Length(hop - engine::Vec2{-2.15f, 0.0f}), 1.5f, 1e-3f)
      << "the nearest clear place";
  move.Move({-1.65f, -1.0f});
  EXPECT_NEAR(nose.WorldPosition().x, hop.x + 0.5f, 1e-4) << Str(nose.WorldPosition());
  EXPECT_NEAR(nose.WorldPosition().y, hop.y - 1.0f, 1e-4) << Str(nose.WorldPosition());
}

// A change of control waits for the next press, so the nose never jumps under a finger
// that is already down.
TEST(PlayerMoveTest, ControlChangesAtTheNextPress) {
  const PlayerMove::Settings settings{1.0f, {0.0f, 1.0f}};
  engine::Scene scene;
  engine::Node& nose = scene.CreateNode("Player");
  auto& facade = nose.AddComponent<PlayerFacade>();
  PlayerMove move(facade, settings);
  move.Move({0.0f, 0.0f});
  move.SetControl(PlayerMove::Control::Drag);
  move.Move({1.0f, 0.0f});
  EXPECT_NEAR(nose.WorldPosition().x, 1.0f, 1e-6) << "still following during this press";
  EXPECT_NEAR(nose.WorldPosition().y, 1.0f, 1e-6);
  move.Release();
  move.Move({-2.0f, -3.0f});
  EXPECT_NEAR(nose.WorldPosition().x, 1.0f, 1e-6) << "dragging from the next press";
  EXPECT_NEAR(nose.WorldPosition().y, 1.0f, 1e-6);
  EXPECT_EQ(move.CurrentSteering().control, PlayerMove::Control::Drag);
}

TEST(PlayerMoveTest, InitializeLeavesTheParentKeepingTheWorldPosition) {
  engine::Scene scene;
  engine::Node& face = scene.CreateNode("Face");
  face.SetWorldPosition({0.5f, -3.5f, 0.0f});
  engine::Node& nose = scene.CreateNode("Player", &face);
  nose.SetLocalPosition({0.0f, 0.2f, 0.0f});
  auto& facade = nose.AddComponent<PlayerFacade>();
  const PlayerMove::Settings settings{0.25f, {}};
  PlayerMove move(facade, settings);
  move.Initialize();
  EXPECT_EQ(nose.Parent(), nullptr);
  EXPECT_NEAR(nose.WorldPosition().x, 0.5f, 1e-6) << Str(nose.WorldPosition());
  EXPECT_NEAR(nose.WorldPosition().y, -3.3f, 1e-6) << Str(nose.WorldPosition());
}

}  // namespace
}  // namespace quenby
