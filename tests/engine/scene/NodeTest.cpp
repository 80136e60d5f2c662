// The scene graph: composed transforms, re-parenting, activity and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace quenby::engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(NodeTest, WorldTransformComposesThroughEveryAncestor) {
  Scene scene;
  Node& root = scene.CreateNode("root");
  root.SetLocalPosition({2.0f, 1.0f, 0.5f});
  root.SetLocalRotation(90.0f);
  root.SetLocalScale({2.0f, 2.0f});
  Node& mid = scene.CreateNode("mid", &root);
  mid.SetLocalPosition({1.0f, 0.0f, 0.0f});  // 2 along the root's x, which points up
  mid.SetLocalRotation(-90.0f);
  Node& leaf = scene.CreateNode("leaf", &mid);
  leaf.SetLocalPosition({0.5f, 0.0f, 1.0f});

  // The local (1, 0) scaled by 2 is (2, 0), turned by 90 degrees is (0, 2), and plus the root's
  // (2, 1) gives (2, 3).
  ExpectNear(mid.WorldPosition(), {2.0f, 3.0f, 0.5f}, "mid");
  // mid's world rotation is 90 - 90 = 0, so the leaf's (0.5, 0) only doubles to (1, 0) and lands
  // at (3, 3). Scale has no z, so z simply adds up: 0.5 + 0 + 1 = 1.5.
  ExpectNear(leaf.WorldPosition(), {3.0f, 3.0f, 1.5f}, "leaf");
  EXPECT_FLOAT_EQ(leaf.WorldRotation(), 0.0f);
  EXPECT_EQ(leaf.WorldScale(), (Vec2{2.0f, 2.0f}));
  ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint({0.3f, -0.2f, 0.0f})),
             {0.3f, -0.2f, 0.0f}, "local -> world -> local");

  // The target has to be carried back through the ancestors' scale and turn to find the local
  // value that yields this world point.
  leaf.SetWorldPosition({-1.0f, 4.0f, 0.0f});
  ExpectNear(leaf.WorldPosition(), {-1.0f, 4.0f, 0.0f}, "SetWorldPosition under a turned parent");
}

TEST(NodeTest, ReparentingKeepsTheWorldOrTheLocalValuesAsAsked) {
  Scene scene;
  Node& face = scene.CreateNode("face");
  face.SetLocalPosition({0.0f, -3.5f, 0.0f});
  face.SetLocalScale({1.5f, 1.5f});
  face.SetLocalRotation(30.0f);
  Node& nose = scene.CreateNode("nose");
  nose.SetLocalPosition({0.2f, -3.0f, 0.0f});

  // Keeping the world values means new local ones: a rotation of -30 and a scale of 1 / 1.5 cancel
  // out the face's.
  nose.SetParent(&face, true);
  ExpectNear(nose.WorldPosition(), {0.2f, -3.0f, 0.0f}, "keepWorld into the face");
  EXPECT_NEAR(nose.WorldRotation(), 0.0f, 1e-5f);
  EXPECT_NEAR(nose.WorldScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(face.Children(), std::vector<NodeHandle>{nose.Handle()});
  // Gaining a parent takes the nose out of the roots, so it is not walked twice.
  EXPECT_EQ(scene.Roots(), std::vector<NodeHandle>{face.Handle()});

  nose.SetParent(nullptr, true);  // the nose leaves the face where it is
  ExpectNear(nose.WorldPosition(), {0.2f, -3.0f, 0.0f}, "keepWorld out to the root");
  EXPECT_TRUE(face.Children().empty());

  // The nose is a root here, so its local position is its world one, about (0.2, -3, 0). Under the
  // face the same numbers are measured in the face's turned and scaled space.
  const Vec3 local = nose.LocalPosition();
  nose.SetParent(&face, false);
  EXPECT_EQ(nose.LocalPosition(), local) << "local values kept";
  ExpectNear(nose.WorldPosition(), face.TransformPoint(local), "so the world position moves");
}

TEST(NodeTest, ANodeCannotBecomeItsOwnAncestor) {
  Scene scene;
  Node& a = scene.CreateNode("a");
  Node& b = scene.CreateNode("b", &a);
  Node& c = scene.CreateNode("c", &b);
  a.SetParent(&c);  // would close a loop: refused
  a.SetParent(&a);
  // A refusal changes nothing: a keeps its null parent and is still listed once among the roots.
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(c.Parent(), &b);
  EXPECT_EQ(scene.Roots(), std::vector<NodeHandle>{a.Handle()});
  ExpectNear(c.WorldPosition(), {0, 0, 0}, "the tree stays walkable");
}

TEST(NodeTest, ActivityIsInheritedAndSkippedByTheWalk) {
  Scene scene;
  Node& ui = scene.CreateNode("ui");
  Node& panel = scene.CreateNode("panel", &ui);
  Node& button = scene.CreateNode("button", &panel);
  button.SetTag("Vantle");
  scene.CreateNode("other");
  // Only the panel's own flag changes. The button keeps its flag and is inactive through its
  // ancestor, so the walk leaves out the whole branch but still goes on to other.
  panel.SetActive(false);
  EXPECT_TRUE(button.ActiveSelf());
  EXPECT_FALSE(button.ActiveInHierarchy());
  std::vector<std::string> walked;
  scene.ForEachActive([&](Node& n) { walked.push_back(n.Name()); });
  EXPECT_EQ(walked, (std::vector<std::string>{"ui", "other"}));
  // Finding ignores activity.
  EXPECT_EQ(scene.FindWithTag("Vantle"), &button);
  EXPECT_EQ(scene.Find("button"), &button);
  EXPECT_EQ(panel.FindChild("button"), &button);
  // panel exists but has a parent, and FindRoot looks at top-level nodes only.
  EXPECT_EQ(scene.FindRoot("panel"), nullptr);
}

struct Witness : Component {
  Scene* scene = nullptr;
  NodeHandle self;
  // Points outside the component, because the answer is read after the component has been
  // destroyed.
  bool* sawItselfGone = nullptr;
  ~Witness() override { *sawItselfGone = scene->Get(self) == nullptr; }
};

TEST(NodeTest, DestroyMakesEveryHandleOfTheSubtreeStale) {
  Scene scene;
  Node& enemy = scene.CreateNode("enemy");
  Node& shot = scene.CreateNode("shot", &enemy);
  Node& keep = scene.CreateNode("keep");
  bool sawItselfGone = false;
  auto& w = shot.AddComponent<Witness>();
  w.scene = &scene;
  w.self = shot.Handle();
  w.sawItselfGone = &sawItselfGone;
  // Copied before Destroy: the enemy and shot references must not be used once their nodes are
  // gone.
  const NodeHandle enemyHandle = enemy.Handle();
  const NodeHandle shotHandle = shot.Handle();

  scene.Destroy(enemyHandle);
  EXPECT_EQ(scene.Get(enemyHandle), nullptr);
  EXPECT_EQ(scene.Get(shotHandle), nullptr);
  EXPECT_TRUE(sawItselfGone) << "components die after their handle has gone stale";
  // Destroying the enemy took its child along, which leaves keep.
  EXPECT_EQ(scene.LiveCount(), 1u);
  scene.Destroy(enemyHandle);  // twice: harmless

  // The freed slots are reused with a new generation: old handles stay stale.
  Node& fresh = scene.CreateNode("fresh");
  // Two slots were freed and either may be taken first. The index now matches an old handle, so
  // Get has to tell them apart by generation.
  EXPECT_TRUE(fresh.Handle().index == enemyHandle.index ||
              fresh.Handle().index == shotHandle.index);
  EXPECT_EQ(scene.Get(enemyHandle), nullptr);
  EXPECT_EQ(scene.Get(shotHandle), nullptr);
  EXPECT_EQ(scene.Get(NodeHandle{}), nullptr);
  EXPECT_EQ(scene.Get(keep.Handle()), &keep);
}

TEST(NodeTest, DestroyingDuringTheWalkSkipsTheDestroyed) {
  Scene scene;
  Node& a = scene.CreateNode("a");
  scene.CreateNode("a1", &a);
  Node& b = scene.CreateNode("b");
  std::vector<std::string> walked;
  scene.ForEachActive([&](Node& n) {
    walked.push_back(n.Name());
    if (n.Name() == "a") {
      // n is the node being visited, so nothing may read it after this call. Its child a1 dies
      // with it, and b, still ahead in the walk, must not be visited.
      scene.Destroy(n.Handle());
      scene.Destroy(b.Handle());
    }
  });
  EXPECT_EQ(walked, (std::vector<std::string>{"a"}));
  EXPECT_EQ(scene.LiveCount(), 0u);
}

}  // namespace
}  // namespace quenby::engine
