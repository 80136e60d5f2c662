// Moves, from-mode, loops, kill and the lifetime rules of the tween manager, run frame by
// frame like the engine does.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace quenby::engine {
namespace {

// One engine frame as float. The frame counts in the tests rest on 60 frames to the second: a
// tween of 0.5 s takes 30 calls of Advance.
constexpr float kFrame = static_cast<float>(kFrameSeconds);

// The manager is built from the scene and the random source, so both must be declared before it;
// that order also destroys it first. The fixed seed gives each test the same random sequence.
struct TweenWorld {
  Scene scene;
  Random random{42};
  TweenManager tweens{scene, random};
  // Steps one frame at a time rather than once by n frames, so completion, removal and loop turns
  // happen on the frame where they would in the engine.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) tweens.Advance(kFrame);
  }
};

TEST(TweenTest, MoveReachesItsTargetExactlyAndCompletesOnce) {
  TweenWorld w;
  Node& label = w.scene.CreateNode("label");
  label.SetLocalPosition({1.0f, 0.1f, 0.5f});
  int completions = 0;
  w.tweens.MoveLocalY(label.Handle(), 0.3f, 0.5f).OnComplete([&] { ++completions; });
  // 15 of 30 frames give t = 0.5, and OutQuad gives 1 - 0.5 * 0.5 = 0.75, so y should stand at
  // 0.25. The tolerance absorbs the rounding of summed frame times.
  w.Frames(15);
  // Default ease OutQuad: three quarters of the way at half time.
  EXPECT_NEAR(label.LocalPosition().y, 0.1f + 0.2f * 0.75f, 1e-4f);
  w.Frames(15);
  EXPECT_EQ(label.LocalPosition().y, 0.3f) << "the end value is written exactly";
  EXPECT_EQ(label.LocalPosition().x, 1.0f) << "other axes untouched";
  EXPECT_EQ(label.LocalPosition().z, 0.5f);
  EXPECT_EQ(completions, 1);
  // Running on past the end shows that a finished tween is removed and cannot fire its callback
  // again.
  w.Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(TweenTest, FromModeJumpsAtOnceAndReturnsToTheStartingValue) {
  TweenWorld w;
  Node& face = w.scene.CreateNode("face");
  face.SetLocalPosition({0.0f, -3.5f, 0.0f});
  // From swaps the ends: the given 0.7 becomes the start and the node's current -3.5 becomes the
  // end. Halfway through, the linear ease must therefore read (0.7 - 3.5) / 2 = -1.4.
  TweenHandle h = w.tweens.MoveLocalY(face.Handle(), 0.7f, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_EQ(face.LocalPosition().y, 0.7f) << "from-mode jumps before any frame";
  w.Frames(30);
  EXPECT_NEAR(face.LocalPosition().y, (0.7f - 3.5f) / 2.0f, 1e-4f);
  w.Frames(30);
  EXPECT_EQ(face.LocalPosition().y, -3.5f);
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenTest, EndlessYoyoGoesToTheTargetAndBackRepeatedly) {
  TweenWorld w;
  float alpha = 1.0f;
  int completions = 0;
  TweenHandle blink = w.tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Yoyo)
                          .OnComplete([&] { ++completions; });
  // Frame counts and the alpha expected there (0.5 s = 30 frames each way).
  const std::vector<std::pair<int, float>> samples = {
      {15, 0.5f}, {30, 0.0f}, {45, 0.5f}, {60, 1.0f}, {75, 0.5f}, {90, 0.0f}, {600, 1.0f},
  };
  int frame = 0;
  for (const auto& [at, expected] : samples) {
    // The samples hold absolute frame numbers, so only the difference is played. The last step
    // runs 510 frames at once; frame 600 ends leg 20, an even one, so alpha is back at 1.
    w.Frames(at - frame);
    frame = at;
    EXPECT_NEAR(alpha, expected, 1e-4f) << "alpha at frame " << at;
  }
  EXPECT_TRUE(blink.IsActive());
  EXPECT_EQ(completions, 0) << "an endless tween never completes";
}

TEST(TweenTest, FiniteLoopsEndWhereTheirTypeSays) {
  struct Case {
    int loops;
    LoopType type;
    float end;
  };
  // A yoyo ends at its start after an even number of legs and at its target after an odd one; a
  // restart ends at the target. Zero loops plays once.
  const Case cases[] = {
      {2, LoopType::Yoyo, 0.0f},
      {3, LoopType::Yoyo, 10.0f},
      {2, LoopType::Restart, 10.0f},
      {0, LoopType::Restart, 10.0f},
  };
  for (const Case& c : cases) {
    TweenWorld w;
    float value = 0.0f;
    int completions = 0;
    w.tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.25f)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    // A cycle of 0.25 s is 15 frames. Three loops must complete on frame 45 and not on 44, which
    // is why the run stops one frame short first.
    const int cycles = c.loops < 1 ? 1 : c.loops;
    w.Frames(15 * cycles - 1);
    EXPECT_EQ(completions, 0) << "loops " << c.loops << ": completed a frame early";
    w.Frames(1);
    EXPECT_EQ(value, c.end) << "loops " << c.loops
                            << (c.type == LoopType::Yoyo ? " yoyo" : " restart");
    EXPECT_EQ(completions, 1);
  }
}

TEST(TweenTest, KillStopsWithoutCompletingAndLeavesTheValue) {
  TweenWorld w;
  Node& node = w.scene.CreateNode("n");
  int completions = 0;
  TweenHandle h = w.tweens.MoveLocalX(node.Handle(), 6.0f, 1.0f).OnComplete([&] { ++completions; });
  // Taken before the kill, to show that copies refer to one shared tween rather than each keeping
  // its own state.
  TweenHandle copy = h;
  w.Frames(20);
  const float stoppedAt = node.LocalPosition().x;
  // Without this check a tween that never moved would also pass the comparison with stoppedAt
  // below.
  ASSERT_GT(stoppedAt, 0.0f);
  h.Kill();
  w.Frames(60);
  EXPECT_EQ(node.LocalPosition().x, stoppedAt);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(copy.IsActive()) << "every copy of the handle sees the kill";
  copy.Kill();  // killed, then finished-and-removed, then empty: all harmless
  TweenHandle empty;
  empty.Kill();
  EXPECT_FALSE(empty.IsActive());
}

TEST(TweenTest, SnappingWritesWholeUnits) {
  TweenWorld w;
  Node& node = w.scene.CreateNode("n");
  // Each frame covers 10 / 60 of a unit, so without snapping the first frame would already write
  // about 0.167. The two axes run in opposite directions to cover negative values too.
  w.tweens.MoveLocal(node.Handle(), {10.0f, -10.0f, 0.0f}, 1.0f)
      .SetEase(Ease::Linear)
      .SetSnapping(true);
  for (int frame = 1; frame <= 60; ++frame) {
    w.Frames(1);
    const Vec3 p = node.LocalPosition();
    ASSERT_EQ(p.x, std::round(p.x)) << "frame " << frame;
    ASSERT_EQ(p.y, std::round(p.y)) << "frame " << frame;
  }
  EXPECT_EQ(node.LocalPosition(), (Vec3{10.0f, -10.0f, 0.0f}));
}

TEST(TweenTest, TweensOfADestroyedNodeAreDroppedSilently) {
  TweenWorld w;
  Node& parent = w.scene.CreateNode("parent");
  Node& child = w.scene.CreateNode("child", &parent);
  const NodeHandle childHandle = child.Handle();
  float alpha = 1.0f;
  int completions = 0;
  TweenHandle move =
      w.tweens.MoveLocalX(childHandle, 5.0f, 0.5f).OnComplete([&] { ++completions; });
  TweenHandle shake = w.tweens.ShakePosition(childHandle, 0.5f, {1, 1, 1}, 10, 90, false, true);
  // This tween works only through its two lambdas and knows no node, so SetLink is what ties its
  // life to the child.
  TweenHandle fade = w.tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f)
                         .SetLink(childHandle)
                         .OnComplete([&] { ++completions; });
  w.Frames(5);
  const float alphaAtDestroy = alpha;
  // Destroying the parent takes the child along. The tweens must report inactive at once, before
  // the next Advance, and from here on only childHandle may be used, not the child reference.
  w.scene.Destroy(parent.Handle());
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  w.Frames(60);  // must not touch the dead node (the sanitizer build checks)
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(alpha, alphaAtDestroy) << "a linked tween stops with its node";
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
  // Tweens asked for on a node that is already gone do nothing.
  EXPECT_FALSE(w.tweens.MoveLocalY(childHandle, 1.0f, 1.0f).IsActive());
  shake.Kill();
}

TEST(TweenTest, TweenCreatedDuringAdvanceStartsNextFrame) {
  TweenWorld w;
  Node& node = w.scene.CreateNode("n");
  // The callback runs inside Advance, so the manager gains a tween while it is still stepping the
  // others.
  w.tweens.MoveLocalX(node.Handle(), 1.0f, 0.0f).OnComplete([&] {
    w.tweens.MoveLocalY(node.Handle(), 6.0f, 0.1f).SetEase(Ease::Linear);
  });
  w.Frames(1);
  EXPECT_EQ(node.LocalPosition().x, 1.0f) << "a zero-length tween ends on its first frame";
  EXPECT_EQ(node.LocalPosition().y, 0.0f) << "the tween made in OnComplete moved too early";
  w.Frames(1);
  // 0.1 s is 6 frames for 6 units, so the first frame of the new tween moves it by exactly one
  // unit.
  EXPECT_NEAR(node.LocalPosition().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace quenby::engine
