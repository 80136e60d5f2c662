// One movement step of the nose toward the finger, over the range of lerpSpeed.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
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
      {{0.5f, 6.4f}, {0.5f, 5.95f}},    // top edge: 0.6 above would be off the screen
      {{-3.6f, 0.0f}, {-3.15f, 0.6f}},  // left edge
      {{3.6f, -6.4f}, {3.15f, -5.8f}},  // bottom-right corner: the margin still lifts it
      {{1.0f, 2.0f}, {1.0f, 2.6f}},     // inside: margin only
  };
  for (const auto& c : cases) {
    engine::Scene scene;
    engine::Node& nose = scene.CreateNode("Player");
    auto& facade = nose.AddComponent<PlayerFacade>();
    const PlayerMove::Settings settings{1.0f, {0.0f, 0.6f}, {3.15f, 5.95f}};
    PlayerMove move(facade, settings);
    move.Move(c.finger);
    const engine::Vec3 p = nose.WorldPosition();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5)
        << "finger (" << c.finger.x << ", " << c.finger.y << "): " << Str(p);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5)
        << "finger (" << c.finger.x << ", " << c.finger.y << "): " << Str(p);
  }
}

// Near the bottom the margin gives way, so the finger can still take the nose down to the
// field's lower bound; above the fade the nose keeps its full margin, and the target never
// jumps on the way.
TEST(PlayerMoveTest, MarginFadesNearTheBottomSoTheNoseReachesIt) {
  PlayerMove::Settings s{1.0f, {0.0f, 1.35f}, {3.15f, 5.95f}};
  s.marginFadeHeight = 2.0f;
  s.reachBottomFingerY = -6.3f;
  const struct {
    float fingerY;
    float expectedY;
  } cases[] = {
      {0.0f, 1.35f},    // well above: finger plus the margin
      {-4.3f, -2.95f},  // the top of the fade: still the full margin
      {-6.3f, -5.95f},  // the finger height that reaches the bottom
      {-6.4f, -5.95f},  // the screen's edge: held at the bound
      {-5.3f, -4.45f},  // half way: half way between the two ends
  };
  for (const auto& c : cases) {
    const engine::Vec2 t = PlayerMove::TargetFor(s, {0.7f, c.fingerY});
    EXPECT_NEAR(t.y, c.expectedY, 1e-5) << "finger at y " << c.fingerY;
    EXPECT_FLOAT_EQ(t.x, 0.7f);
  }
  float last = PlayerMove::TargetFor(s, {0.0f, -6.4f}).y;
  for (float y = -6.4f; y <= -3.0f; y += 0.01f) {
    const float now = PlayerMove::TargetFor(s, {0.0f, y}).y;
    EXPECT_GE(now, last) << "the nose went down as the finger went up, at " << y;
    EXPECT_LT(now - last, 0.04f) << "the target jumps at finger height " << y;
    last = now;
  }
  // Without a fade the margin holds to the bottom, as it always did.
  s.marginFadeHeight = 0.0f;
  EXPECT_NEAR(PlayerMove::TargetFor(s, {0.0f, -6.4f}).y, -5.05f, 1e-5);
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
