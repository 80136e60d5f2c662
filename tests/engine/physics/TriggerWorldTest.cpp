// Trigger contacts between node colliders and against bulk circles, step by step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {
namespace {

// Steps a trigger world by hand and checks which contact begins are delivered, to whom and in what
// order. World builds nodes whose listeners write "self<otherTag" into a shared log, with "#id"
// added for a bulk circle, and World.Step clears that log, runs one physics step and returns what
// was written. FakeBulk stands in for circles that are not nodes and is asked through QueryCircle.
// The tests change positions, flags or bulk circles between steps, so each expected log shows only
// the overlaps that are new since the step before.
constexpr float kStep = 0.02f;

// Circles that are not nodes, the way the bullet pool offers its bullets.
class FakeBulk : public IBulkColliderSource {
 public:
  std::map<uint64_t, std::pair<Vec2, float>> circles;  // id -> centre, radius
  std::string_view Tag() const override { return "Pollen"; }
  void QueryCircle(Vec2 centre, float radius,
                   const std::function<void(uint64_t)>& hit) const override {
    // Reverse id order on purpose: contacts must come out sorted anyway.
    for (auto it = circles.rbegin(); it != circles.rend(); ++it) {
      // Two circles meet when their centres are no further apart than the sum of their radii.
      // Comparing squares avoids a square root, and <= makes exact touching count, as it does
      // between node colliders.
      const float r = radius + it->second.second;
      if (LengthSquared(it->second.first - centre) <= r * r) hit(it->first);
    }
  }
};

struct World {
  Scene scene;
  // Declared after scene because it is built from it. This order also destroys the physics world
  // before the scene it refers to.
  TriggerWorld physics{scene};
  std::vector<std::string> log;

  // A node with a circle collider that writes every contact begin into the log.
  CircleCollider& Circle(const std::string& name, Vec2 at, float radius, bool listen = true) {
    Node& node = scene.CreateNode(name);
    // The tag differs from the name so that the log shows that a contact carries the other node's
    // tag.
    node.SetTag(name + "Tag");
    node.SetLocalPosition(ToVec3(at));
    auto& c = node.AddComponent<CircleCollider>();
    c.radius = radius;
    if (listen) Listen(c);
    return c;
  }
  void Listen(Collider& c) {
    // The name is copied into the listener, so writing an entry does not depend on the node that
    // made it.
    const std::string self = c.GetNode().Name();
    c.AddTriggerEnterListener([this, self](const TriggerContact& contact) {
      log.push_back(self + "<" + contact.tag +
                    (contact.bulkId ? "#" + std::to_string(*contact.bulkId) : ""));
    });
  }
  std::vector<std::string> Step() {
    log.clear();
    physics.Step(kStep);
    return log;
  }
};

using Log = std::vector<std::string>;

TEST(TriggerWorldTest, ContactBeginsOncePerOverlapAndAgainAfterSeparating) {
  World w;
  // The radii add up to 1, so the centres at distance 2 and 1.5 are apart, at 0.9 overlap and at
  // 1.0 just touch.
  CircleCollider& nose = w.Circle("nose", {0, 0}, 0.5f);
  CircleCollider& plant = w.Circle("plant", {2, 0}, 0.5f);
  EXPECT_EQ(w.Step(), Log{});
  plant.GetNode().SetLocalPosition({0.9f, 0, 0});
  EXPECT_EQ(w.Step(), (Log{"nose<plantTag", "plant<noseTag"})) << "both sides hear it";
  EXPECT_EQ(w.Step(), Log{}) << "a lasting overlap begins only once";
  plant.GetNode().SetLocalPosition({1.5f, 0, 0});
  EXPECT_EQ(w.Step(), Log{});
  plant.GetNode().SetLocalPosition({1.0f, 0, 0});  // exactly touching counts
  EXPECT_EQ(w.Step(), (Log{"nose<plantTag", "plant<noseTag"}));
  (void)nose;
}

TEST(TriggerWorldTest, TheContactNamesTheOtherNode) {
  World w;
  CircleCollider& nose = w.Circle("nose", {0, 0}, 0.5f, false);
  Node& wall = w.scene.CreateNode("wall");
  wall.SetTag("Wall");
  // The box spans 0 to 1 on both axes, so its corner lies on the nose's centre and the overlap is
  // clear.
  wall.SetLocalPosition({0.5f, 0.5f, 0});
  wall.AddComponent<BoxCollider>().size = {1, 1};
  std::vector<TriggerContact> heard;
  nose.AddTriggerEnterListener([&](const TriggerContact& c) { heard.push_back(c); });
  w.Step();
  // ASSERT stops the test here on a wrong count, because the next lines index heard[0].
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].other, wall.Handle());
  EXPECT_EQ(heard[0].tag, "Wall");
  EXPECT_FALSE(heard[0].bulkId.has_value());
}

TEST(TriggerWorldTest, PairsWithoutATriggerOrOutOfPlayMakeNoContact) {
  World w;
  CircleCollider& a = w.Circle("a", {0, 0}, 1.0f);
  CircleCollider& b = w.Circle("b", {0.5f, 0}, 1.0f);
  a.isTrigger = false;
  b.isTrigger = false;
  EXPECT_EQ(w.Step(), Log{}) << "two solid colliders";
  // From here b is a trigger and a stays solid. One trigger in the pair is enough, and the last
  // step shows that the solid side hears the contact too.
  b.isTrigger = true;
  b.enabled = false;
  EXPECT_EQ(w.Step(), Log{}) << "disabled collider";
  b.enabled = true;
  b.GetNode().SetActive(false);
  EXPECT_EQ(w.Step(), Log{}) << "inactive node";
  b.GetNode().SetActive(true);
  EXPECT_EQ(w.Step(), (Log{"a<bTag", "b<aTag"})) << "back in play while overlapping: begins";
}

TEST(TriggerWorldTest, ScaleAndOffsetMoveTheShape) {
  World w;
  CircleCollider& nose = w.Circle("nose", {0, 0}, 0.5f);
  Node& parent = w.scene.CreateNode("parent");
  // Only x is scaled, yet the child's radius has to grow by 3 as well. With the radius left at
  // 0.5, the last position would reach only x = 1.4 and miss the nose.
  parent.SetLocalScale({3.0f, 1.0f});
  parent.SetLocalPosition({4.0f, 0, 0});
  Node& child = w.scene.CreateNode("child", &parent);
  child.SetTag("childTag");
  auto& c = child.AddComponent<CircleCollider>();
  c.radius = 0.5f;  // 1.5 at the parent's scale: reaches x = 2.5, nose reaches 0.5
  w.Listen(c);
  EXPECT_EQ(w.Step(), Log{});
  c.offset = {-0.5f, 0};  // -1.5 in the world: centre x = 2.5, reaches 1.0
  EXPECT_EQ(w.Step(), Log{});
  c.offset = {-0.7f, 0};  // centre x = 1.9, reaches 0.4 < 0.5
  EXPECT_EQ(w.Step(), (Log{"nose<childTag", "child<noseTag"}));
  (void)nose;
}

TEST(TriggerWorldTest, BulkCirclesContactWithTheirIdsInOrder) {
  World w;
  FakeBulk bullets;
  w.physics.AddBulkSource(&bullets);
  CircleCollider& nose = w.Circle("nose", {0, 0}, 0.3f);
  w.Circle("bystander", {5, 5}, 0.3f, false);  // no listener: never asks the bullets
  // Ids 9 and 4 lie 0.2 from the nose, within the summed radii of 0.4, while id 20 is more than 4
  // away and must not appear.
  bullets.circles[9] = {{0.2f, 0}, 0.1f};
  bullets.circles[4] = {{-0.2f, 0}, 0.1f};
  bullets.circles[20] = {{3, 3}, 0.1f};
  EXPECT_EQ(w.Step(), (Log{"nose<Pollen#4", "nose<Pollen#9"}));
  EXPECT_EQ(w.Step(), Log{});
  // Id 21 arrives while 9 stays and 4 leaves, so only 21 is reported. The step without 4 is what
  // lets its return count as a new overlap.
  bullets.circles[21] = {{0, 0.3f}, 0.1f};
  bullets.circles.erase(4);
  EXPECT_EQ(w.Step(), (Log{"nose<Pollen#21"}));
  bullets.circles[4] = {{-0.2f, 0}, 0.1f};  // back: a new overlap
  EXPECT_EQ(w.Step(), (Log{"nose<Pollen#4"}));
  w.physics.RemoveBulkSource(&bullets);
  EXPECT_EQ(w.Step(), Log{});
  // Taking the source away must also drop the contacts remembered for its circles. The nose and
  // the bystander are too far apart to add one of their own.
  EXPECT_EQ(w.physics.ContactCount(), 0u);
  (void)nose;
}

TEST(TriggerWorldTest, ListenersMayDestroyNodesDuringDelivery) {
  World w;
  FakeBulk bullets;
  w.physics.AddBulkSource(&bullets);
  CircleCollider& nose = w.Circle("nose", {0, 0}, 0.5f, false);
  w.Circle("plant", {0.5f, 0}, 0.5f);
  bullets.circles[1] = {{0, 0}, 0.1f};
  // Handles are taken before the step because the listener destroys both nodes, after which
  // references to them or to their colliders would dangle.
  const NodeHandle plant = w.scene.Find("plant")->Handle();
  const NodeHandle noseHandle = nose.GetNode().Handle();
  int noseHeard = 0;
  nose.AddTriggerEnterListener([&](const TriggerContact&) {
    ++noseHeard;
    w.scene.Destroy(plant);       // the other side of this very pair
    w.scene.Destroy(noseHandle);  // and itself, with a bullet contact still queued
  });
  nose.AddTriggerEnterListener([&](const TriggerContact&) { ++noseHeard; });
  EXPECT_EQ(w.Step(), Log{}) << "the destroyed plant must not hear its contact";
  // One call means that neither the nose's second listener nor its queued bullet contact was
  // served after the first listener destroyed the node.
  EXPECT_EQ(noseHeard, 1) << "nothing more reaches a collider once its node is gone";
  // The bullet still lies where the nose was, so this step also shows that the destroyed collider
  // is no longer tested.
  EXPECT_EQ(w.Step(), Log{});
}

}  // namespace
}  // namespace quenby::engine
