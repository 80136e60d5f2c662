// The scene's lists of components by kind: what a component is, worked out from its type
// when it is added, and lists that always agree with a walk of the tree as it is now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

namespace quenby::engine {
namespace {

struct Mover : Behaviour {};
struct Plain : Component {};
struct Glow : Component, IWorldDrawable {
  int SortingOrder() const override { return 0; }
  void Draw(const Camera&, DrawList&) const override {}
};
// Two drawing interfaces after a behaviour: the pointers kept must be the right bases.
struct Sparkle : Behaviour, IWorldDrawable {
  // Unlike Glow's 0, so that a call through the wrong base shows up as a wrong answer.
  int SortingOrder() const override { return 7; }
  void Draw(const Camera&, DrawList&) const override {}
};

// Merges kinds into one mask, the form that both a component's Kinds() and the scene's
// ActiveOfKinds() work with.
constexpr uint32_t Bits(std::initializer_list<ComponentKind> kinds) {
  uint32_t bits = 0;
  for (ComponentKind k : kinds) bits |= KindBit(k);
  return bits;
}

TEST(ComponentKindTest, EachTypeIsEveryKindItDerivesFrom) {
  Scene scene;
  Node& node = scene.CreateNode("n");
  struct Row {
    const char* what;
    Component& component;
    uint32_t kinds;
  };
  // The rows are evaluated in order on one node, so the components are added in this order. The
  // lookups further down use row indices and expect the first match, so a new row belongs at the
  // end.
  const Row rows[] = {
      {"plain", node.AddComponent<Plain>(), 0},
      {"behaviour", node.AddComponent<Mover>(), Bits({ComponentKind::Behaviour})},
      {"sprite", node.AddComponent<SpriteRenderer>(), Bits({ComponentKind::Sprite})},
      {"collider", node.AddComponent<CircleCollider>(), Bits({ComponentKind::Collider})},
      {"world drawable", node.AddComponent<Glow>(), Bits({ComponentKind::WorldDrawable})},
      {"behaviour and drawable", node.AddComponent<Sparkle>(),
       Bits({ComponentKind::Behaviour, ComponentKind::WorldDrawable})},
      {"canvas", node.AddComponent<Canvas>(), Bits({ComponentKind::Canvas})},
      {"button", node.AddComponent<Button>(), Bits({ComponentKind::Selectable})},
      {"label", node.AddComponent<Label>(), Bits({ComponentKind::UiDrawable})},
      {"layout", node.AddComponent<UiRect>(), Bits({ComponentKind::UiRect})},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.component.Kinds(), row.kinds) << row.what;
    EXPECT_EQ(row.component.AsWorldDrawable() != nullptr,
              row.component.Is(ComponentKind::WorldDrawable))
        << row.what;
    EXPECT_EQ(row.component.AsUiDrawable() != nullptr, row.component.Is(ComponentKind::UiDrawable))
        << row.what;
  }
  // The kept interface is the object's own: it answers as the object does.
  const auto& sparkle = static_cast<const Sparkle&>(rows[5].component);
  // IWorldDrawable is a second base, so converting to it can shift the address; the stored pointer
  // has to equal the converted one.
  EXPECT_EQ(sparkle.AsWorldDrawable(), static_cast<const IWorldDrawable*>(&sparkle));
  EXPECT_EQ(sparkle.AsWorldDrawable()->SortingOrder(), 7);
  // Finding by a kind's own type finds derived types, first one first.
  EXPECT_EQ(node.GetComponent<Behaviour>(), &rows[1].component);
  EXPECT_EQ(node.GetComponent<Selectable>(), &rows[7].component);
  EXPECT_EQ(node.GetComponent<Collider>(), &rows[3].component);
  EXPECT_EQ(node.GetComponent<Glow>(), &rows[4].component) << "other types as before";
}

// The list as the tree says it should be: every component of the kinds on the nodes
// active in the hierarchy, depth first, with its ordinal among its node's such ones.
std::vector<std::string> Walked(Scene& scene, uint32_t kinds) {
  std::vector<std::string> out;
  scene.ForEachActive([&](Node& node) {
    int ordinal = 0;
    for (const auto& c : node.Components()) {
      // dynamic_cast asks the object itself and not the Kinds() mask under test, so a wrong mask
      // shows up as a difference. Only Behaviour and WorldDrawable are known here; other bits in
      // the mask match nothing.
      const bool behaviour = (kinds & KindBit(ComponentKind::Behaviour)) != 0 &&
                             dynamic_cast<Behaviour*>(c.get()) != nullptr;
      const bool drawable = (kinds & KindBit(ComponentKind::WorldDrawable)) != 0 &&
                            dynamic_cast<IWorldDrawable*>(c.get()) != nullptr;
      // A component of both kinds is listed once and takes one ordinal: Plain, Mover and Sparkle
      // on n3 give n3#0 and n3#1 when both kinds are asked for.
      const bool listed = behaviour || drawable;
      if (listed) out.push_back(node.Name() + "#" + std::to_string(ordinal++));
    }
  });
  return out;
}

// Writes the scene's own list in the form Walked uses, and checks on the way that an entry's node
// handle and component pointer lead to the same node.
std::vector<std::string> Listed(Scene& scene, uint32_t kinds) {
  std::vector<std::string> out;
  for (const Scene::KindEntry& e : scene.ActiveOfKinds(kinds)) {
    EXPECT_EQ(&e.component->GetNode(), scene.Get(e.node));
    out.push_back(e.component->GetNode().Name() + "#" + std::to_string(e.ordinal));
  }
  return out;
}

TEST(ComponentKindTest, ListsFollowEveryChangeOfTheTree) {
  Scene scene;
  // A fixed seed repeats the same changes on each run, so a failure can be reproduced.
  Random random(5);
  std::vector<NodeHandle> nodes;
  const uint32_t behaviours = KindBit(ComponentKind::Behaviour);
  const uint32_t drawn = Bits({ComponentKind::Behaviour, ComponentKind::WorldDrawable});
  // Handles stay in the vector when their nodes die, so a pick can come back null. The index
  // relies on RangeInt leaving out its upper bound.
  auto pick = [&]() -> Node* {
    if (nodes.empty()) return nullptr;
    return scene.Get(
        nodes[static_cast<size_t>(random.RangeInt(0, static_cast<int>(nodes.size())))]);
  };
  int made = 0;
  for (int step = 0; step < 400; ++step) {
    const int action = random.RangeInt(0, 7);
    Node* a = pick();
    std::string what;
    // A null pick also creates, so the branches below can use a without a check. Actions 5 and 6
    // fall through to the last branch, which adds a component.
    if (action <= 1 || a == nullptr) {
      Node& n =
          scene.CreateNode("n" + std::to_string(made++), random.RangeInt(0, 2) == 0 ? a : nullptr);
      nodes.push_back(n.Handle());
      what = "create " + n.Name();
    } else if (action == 2) {
      // The name is taken first because a is gone after Destroy.
      what = "destroy " + a->Name();
      scene.Destroy(a->Handle());
    } else if (action == 3) {
      what = "switch " + a->Name();
      a->SetActive(!a->ActiveSelf());
    } else if (action == 4) {
      Node* b = pick();
      what = "move " + a->Name();
      // A null parent makes a root. b may also be a descendant of a; SetParent then refuses and
      // the tree stays as it was.
      a->SetParent(b == a ? nullptr : b);
    } else {
      const int kind = random.RangeInt(0, 4);
      what = "add to " + a->Name();
      if (kind == 0) a->AddComponent<Mover>();
      if (kind == 1) a->AddComponent<Glow>();
      if (kind == 2) a->AddComponent<Sparkle>();
      if (kind == 3) a->AddComponent<Plain>();
    }
    // Some steps make a second change before the lists are asked for again.
    if (random.RangeInt(0, 3) == 0) continue;
    // Both a single kind and a union are compared, since ordinals depend on the mask: with a Glow
    // added before a Mover, the Mover is 0 in the first list and 1 in the second.
    ASSERT_EQ(Listed(scene, behaviours), Walked(scene, behaviours)) << "after " << what;
    ASSERT_EQ(Listed(scene, drawn), Walked(scene, drawn)) << "after " << what;
  }
}

TEST(ComponentKindTest, OrdinalsCountDisabledComponentsSoTheyNameOneComponentAlways) {
  Scene scene;
  Node& node = scene.CreateNode("nose");
  CircleCollider& first = node.AddComponent<CircleCollider>();
  // Sits between the colliders to show that ordinals count listed components only: second is the
  // third component on the node but has ordinal 1.
  node.AddComponent<Plain>();
  CircleCollider& second = node.AddComponent<CircleCollider>();
  // If disabling took first off the list, second's ordinal would drop from 1 to 0 and an ordinal
  // kept from earlier would name the wrong component.
  first.enabled = false;
  const auto& list = scene.ActiveOfKinds(KindBit(ComponentKind::Collider));
  ASSERT_EQ(list.size(), 2u) << "disabled components are listed; users skip them";
  EXPECT_EQ(list[0].component, &first);
  EXPECT_EQ(list[0].ordinal, 0u);
  EXPECT_EQ(list[1].component, &second);
  EXPECT_EQ(list[1].ordinal, 1u);
}

}  // namespace
}  // namespace quenby::engine
