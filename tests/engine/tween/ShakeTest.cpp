// Position shakes: bounded offsets, exact return to rest, overlapping shakes that add up,
// moves made by others kept, and frames of shaking that allocate nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/CountingAllocator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace quenby::engine {
namespace {

// The engine's frame step as a float, so the tests advance tweens by the same 1/60 s steps.
constexpr float kFrame = static_cast<float>(kFrameSeconds);

TEST(ShakeTest, StaysWithinStrengthAndEndsExactlyAtRest) {
  struct Case {
    float duration;
    Vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
  };
  // The durations are whole numbers of frames: 30, 42 and 15. The last case has no vibrato, so it
  // must complete on time without ever moving the node.
  const Case cases[] = {
      {0.5f, {0.3f, 0.3f, 0.3f}, 10, 90.0f, true},
      {0.7f, {0.5f, 0.1f, 0.0f}, 30, 180.0f, false},
      {0.25f, {2.0f, 2.0f, 2.0f}, 0, 0.0f, true},
  };
  for (const Case& c : cases) {
    Scene scene;
    Random random(3);
    TweenManager tweens(scene, random);
    Node& camera = scene.CreateNode("Main Camera");
    const Vec3 rest{0.1f, -0.7f, -10.0f};
    camera.SetLocalPosition(rest);
    int completions = 0;
    tweens
        .ShakePosition(camera.Handle(), c.duration, c.strength, c.vibrato, c.randomness, false,
                       c.fadeOut)
        .OnComplete([&] { ++completions; });
    bool moved = false;
    // Rounded rather than truncated, because 0.7 has no exact float and the product could fall
    // just below 42.
    const int frames = static_cast<int>(std::lround(c.duration * 60.0f));
    // Stops one frame short of the end. The final Advance below is kept apart so that completion
    // and the return to rest are tied to that exact frame.
    for (int f = 1; f < frames; ++f) {
      tweens.Advance(kFrame);
      const Vec3 offset = camera.LocalPosition() - rest;
      moved = moved || offset.x != 0.0f || offset.y != 0.0f;
      ASSERT_LE(std::fabs(offset.x), c.strength.x + 1e-5f) << "frame " << f;
      ASSERT_LE(std::fabs(offset.y), c.strength.y + 1e-5f) << "frame " << f;
      // The first and third cases pass a non-zero z strength, so this shows that z is ignored and
      // not merely left at zero.
      ASSERT_EQ(offset.z, 0.0f) << "depth never shakes";
    }
    tweens.Advance(kFrame);
    EXPECT_EQ(moved, c.vibrato > 0) << "vibrato " << c.vibrato;
    // Exact equality on purpose: 0.1 and -0.7 are not exact floats, so adding and removing offsets
    // could leave a small residue at rest.
    EXPECT_EQ(camera.LocalPosition(), rest) << "duration " << c.duration << ": not back at rest";
    EXPECT_EQ(completions, 1);
  }
}

// Waypoints are vibrato x duration: unbounded, the largest vibrato asks for tens of
// gigabytes in one call. The shake must still run its time and end at rest.
TEST(ShakeTest, LargestVibratoStaysBoundedAndEndsAtRest) {
  Scene scene;
  Random random(5);
  TweenManager tweens(scene, random);
  Node& camera = scene.CreateNode("Main Camera");
  int completions = 0;
  tweens
      .ShakePosition(camera.Handle(), 1.0f, {0.2f, 0.2f, 0.2f}, std::numeric_limits<int>::max(),
                     90.0f, false, true)
      .OnComplete([&] { ++completions; });
  // 60 frames make up the full 1 s. The node was never placed, so its rest position is the origin
  // and its position is the offset itself.
  for (int f = 0; f < 60; ++f) {
    tweens.Advance(kFrame);
    ASSERT_LE(std::fabs(camera.LocalPosition().x), 0.2f + 1e-5f) << "frame " << f;
  }
  EXPECT_EQ(camera.LocalPosition(), Vec3{}) << "not back at rest";
  EXPECT_EQ(completions, 1);
}

TEST(ShakeTest, OverlappingShakesAddUpAndEndAtRest) {
  // The same two shakes, drawn from the same seed in the same order: once both on one
  // node, once each on its own node. The shared node must move by the sum.
  Scene scene;
  // Two generators with one seed: each manager draws from its own, so both see the same numbers as
  // long as the shakes start in the same order.
  Random sharedRandom(11);
  Random splitRandom(11);
  TweenManager shared(scene, sharedRandom);
  TweenManager split(scene, splitRandom);
  Node& both = scene.CreateNode("both");
  Node& first = scene.CreateNode("first");
  Node& second = scene.CreateNode("second");
  const Vec3 rest{0.3f, 0.2f, 0.0f};
  both.SetLocalPosition(rest);

  shared.ShakePosition(both.Handle(), 0.6f, {0.4f, 0.4f, 0.4f}, 12, 90.0f, false, true);
  split.ShakePosition(first.Handle(), 0.6f, {0.4f, 0.4f, 0.4f}, 12, 90.0f, false, true);
  // The first shake lasts 36 frames. The second starts before the tenth advance and lasts 30,
  // ending on frame 39, so 50 frames cover each shake alone, both together and the time after.
  for (int f = 1; f <= 50; ++f) {
    if (f == 10) {  // the second shake starts while the first runs
      shared.ShakePosition(both.Handle(), 0.5f, {0.2f, 0.5f, 0.0f}, 20, 45.0f, false, false);
      split.ShakePosition(second.Handle(), 0.5f, {0.2f, 0.5f, 0.0f}, 20, 45.0f, false, false);
    }
    shared.Advance(kFrame);
    split.Advance(kFrame);
    // first and second rest at the origin, so their positions are pure offsets that can be added
    // to the shared node's rest.
    const Vec3 expected = rest + first.LocalPosition() + second.LocalPosition();
    ASSERT_NEAR(both.LocalPosition().x, expected.x, 1e-5f) << "frame " << f;
    ASSERT_NEAR(both.LocalPosition().y, expected.y, 1e-5f) << "frame " << f;
  }
  for (int f = 0; f < 20; ++f) shared.Advance(kFrame);
  EXPECT_EQ(both.LocalPosition(), rest);
}

TEST(ShakeTest, AMoveMadeByOthersDuringTheShakeIsKept) {
  Scene scene;
  Random random(5);
  TweenManager tweens(scene, random);
  Node& node = scene.CreateNode("n");
  tweens.ShakePosition(node.Handle(), 0.5f, {0.3f, 0.3f, 0.3f}, 10, 90.0f, false, true);
  for (int f = 0; f < 10; ++f) tweens.Advance(kFrame);
  // Moves the node relative to its shaken position, 10 frames into a 30-frame shake. Writing rest
  // plus offset on each frame would erase this move, so the shake has to apply only the change in
  // its own offset.
  node.SetLocalPosition(node.LocalPosition() + Vec3{2.0f, 0.0f, 1.0f});
  for (int f = 0; f < 30; ++f) tweens.Advance(kFrame);
  EXPECT_NEAR(node.LocalPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(node.LocalPosition().y, 0.0f, 1e-5f);
  EXPECT_NEAR(node.LocalPosition().z, 1.0f, 1e-5f);
}

TEST(ShakeTest, SnappingGivesWholeUnitOffsetsAndKillReturnsToRest) {
  Scene scene;
  Random random(9);
  TweenManager tweens(scene, random);
  Node& node = scene.CreateNode("n");
  // A fractional rest shows that the offset is snapped and not the position. Quarters and halves
  // are exact in binary, so subtracting the rest gives whole numbers that can be compared without
  // tolerance.
  node.SetLocalPosition({0.25f, 0.5f, 0.0f});
  TweenHandle h =
      tweens.ShakePosition(node.Handle(), 1.0f, {3.0f, 3.0f, 0.0f}, 10, 90.0f, true, false);
  for (int f = 0; f < 20; ++f) {
    tweens.Advance(kFrame);
    const Vec3 offset = node.LocalPosition() - Vec3{0.25f, 0.5f, 0.0f};
    ASSERT_EQ(offset.x, std::round(offset.x)) << "frame " << f;
    ASSERT_EQ(offset.y, std::round(offset.y)) << "frame " << f;
  }
  // Killed after 20 of 60 frames with fade-out off, so the return to rest must come from Kill
  // itself and not from the shake running down.
  h.Kill();
  EXPECT_EQ(node.LocalPosition(), (Vec3{0.25f, 0.5f, 0.0f}));
  EXPECT_FALSE(h.IsActive());
}

// Shakes of three nodes, started together and ending one after another, so a node leaves
// the shaken list while the list is walked: each ends exactly at rest, and no frame but
// the shakes' first allocates (the list was copied every frame once).
TEST(ShakeTest, FramesOfShakingAllocateNothingAndEachNodeEndsAtRest) {
  Scene scene;
  Random random(5);
  TweenManager tweens(scene, random);
  const float durations[] = {0.2f, 0.5f, 0.35f};
  std::vector<NodeHandle> nodes;
  std::vector<Vec3> rests;
  for (int i = 0; i < 3; ++i) {
    Node& node = scene.CreateNode("Shaken");
    rests.push_back({static_cast<float>(i), 1.0f, 0.0f});
    node.SetLocalPosition(rests.back());
    nodes.push_back(node.Handle());
    tweens.ShakePosition(node.Handle(), durations[i], {0.3f, 0.3f, 0.0f}, 20, 90.0f, false, true);
  }
  tweens.Advance(kFrame);
  const uint64_t before = HeapAllocations();
  for (int f = 1; f < 40; ++f) {
    tweens.Advance(kFrame);
    for (int i = 0; i < 3; ++i) {
      if (static_cast<float>(f + 1) * kFrame >= durations[i] + 1e-4f) {
        EXPECT_EQ(scene.Get(nodes[static_cast<size_t>(i)])->LocalPosition(),
                  rests[static_cast<size_t>(i)])
            << "node " << i << " at frame " << f << ", its shake of " << durations[i] << " s over";
      }
    }
  }
  EXPECT_EQ(HeapAllocations() - before, 0u) << "allocations over 39 frames of shaking";
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace quenby::engine
