// The circle cast behind "what is under the finger".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {
namespace {

// Builds a small scene of box and circle colliders and asks the physics world which node a circle
// cast hits. Cast turns the returned handle into a node name, "none" for no hit or "stale" for a
// handle whose node no longer resolves, so each expectation is a plain string. With the default
// zero direction the cast tests overlap at the origin, and with a direction it sweeps the circle
// along it. The tests cover the choice of the nearest collider, ties, colliders taken out of play
// and the limit on distance.
struct CastWorld {
  Scene scene;
  TriggerWorld physics{scene};
  Node& Box(const std::string& name, Vec2 at, Vec2 size) {
    Node& n = scene.CreateNode(name);
    n.SetLocalPosition(ToVec3(at));
    n.AddComponent<BoxCollider>().size = size;
    return n;
  }
  Node& Circle(const std::string& name, Vec2 at, float radius) {
    Node& n = scene.CreateNode(name);
    n.SetLocalPosition(ToVec3(at));
    n.AddComponent<CircleCollider>().radius = radius;
    return n;
  }
  std::string Cast(Vec2 origin, float radius, Vec2 direction = {}, float distance = 1e9f) {
    const std::optional<NodeHandle> hit = physics.CircleCast(origin, radius, direction, distance);
    if (!hit) return "none";
    const Node* n = scene.Get(*hit);
    return n != nullptr ? n->Name() : "stale";
  }
};

TEST(CircleCastTest, OverlapAtThePointHitsMissesAndPicksTheNearest) {
  CastWorld w;
  w.Box("Vantle", {-2.0f, 0.0f}, {1.0f, 1.0f});
  w.Circle("Skerrow", {2.0f, 0.0f}, 0.5f);
  struct Case {
    Vec2 origin;
    float radius;
    const char* expected;
  };
  // The last two rows bracket the limit of reach. The circle's lowest point is y = -0.5 and the
  // cast radius is 1, so contact ends at y = -1.5: -1.49 hits and -1.51 misses.
  const Case cases[] = {
      {{-2.0f, 0.0f}, 1.0f, "Vantle"},    // inside the box
      {{-0.6f, 0.0f}, 1.0f, "Vantle"},    // 0.9 from the box's edge
      {{0.6f, 0.0f}, 1.0f, "Skerrow"},    // 0.9 from the circle's edge
      {{-0.2f, 0.0f}, 2.0f, "Vantle"},    // both within reach: the box is nearer (1.3 : 1.7)
      {{0.2f, 0.0f}, 2.0f, "Skerrow"},    // both within reach: the circle is nearer
      {{0.0f, 3.0f}, 1.0f, "none"},       // empty field
      {{2.0f, -1.49f}, 1.0f, "Skerrow"},  // just within reach below the circle
      {{2.0f, -1.51f}, 1.0f, "none"},     // just out of reach
  };
  for (const Case& c : cases) {
    EXPECT_EQ(w.Cast(c.origin, c.radius), c.expected)
        << "cast of radius " << c.radius << " at (" << c.origin.x << ", " << c.origin.y << ")";
  }
}

TEST(CircleCastTest, TiesGoToTheLaterNodeAndInactiveNodesAreNotHit) {
  CastWorld w;
  w.Box("back", {0, 0}, {2, 2});
  Node& front = w.Box("front", {0, 0}, {2, 2});
  EXPECT_EQ(w.Cast({0, 0}, 1.0f), "front") << "drawn on top";
  // Two separate ways out of play are tried: first the whole node is deactivated, then on the
  // other node only the collider is disabled.
  front.SetActive(false);
  EXPECT_EQ(w.Cast({0, 0}, 1.0f), "back");
  w.scene.Find("back")->GetComponent<BoxCollider>()->enabled = false;
  EXPECT_EQ(w.Cast({0, 0}, 1.0f), "none");
}

TEST(CircleCastTest, SweepReportsTheFirstColliderMetWithinTheDistance) {
  CastWorld w;
  // far is created before near, so a cast that returned the first collider made, not the first one
  // met, would give the wrong name.
  w.Circle("far", {8, 0}, 0.5f);
  w.Box("near", {4, 0}, {1, 1});
  w.Circle("aside", {2, 3}, 0.5f);
  EXPECT_EQ(w.Cast({0, 0}, 0.25f, {1, 0}), "near");
  // The distance is how far the centre travels. The box's left edge is at x = 3.5 and the circle
  // touches it with its centre at 3.25, so 3.0 falls short and 3.3 is enough.
  EXPECT_EQ(w.Cast({0, 0}, 0.25f, {1, 0}, 3.0f), "none") << "near is 3.25 away";
  EXPECT_EQ(w.Cast({0, 0}, 0.25f, {1, 0}, 3.3f), "near");
  // The circle starts with its left side at x = 4.75, already past the box's right edge at 4.5, so
  // only far lies ahead.
  EXPECT_EQ(w.Cast({5, 0}, 0.25f, {2, 0}), "far") << "direction need not be unit length";
  EXPECT_EQ(w.Cast({0, 0}, 0.25f, {0, 1}), "none");
  EXPECT_EQ(w.Cast({2, 0}, 0.25f, {0, 1}), "aside");
  // Passing just above the box, then grazing its top corner.
  EXPECT_EQ(w.Cast({3.0f, 0.9f}, 0.25f, {1, 0}, 2.0f), "none");
  // The box's top is at y = 0.5. A centre at 0.9 puts the circle's lowest point at 0.65 and clears
  // it, while 0.7 puts it at 0.45 and meets the corner.
  EXPECT_EQ(w.Cast({3.0f, 0.7f}, 0.25f, {1, 0}, 2.0f), "near");
}

}  // namespace
}  // namespace quenby::engine
