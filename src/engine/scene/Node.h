// Scene nodes: a tree of named, tagged objects with a 2D transform (position with depth,
// rotation about z in degrees, scale) and components. Game objects are nodes; lists of
// live objects keep NodeHandles, which go stale when the node is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentKind.h"

namespace quenby::engine {

class Node;
class Scene;

// Refers to a node without owning it. A handle whose node was destroyed resolves to
// nullptr through Scene::Get, so a destroyed object is detected, never dereferenced.
struct NodeHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation: the null handle

  bool IsNull() const { return generation == 0; }
  friend bool operator==(NodeHandle a, NodeHandle b) {
    return a.index == b.index && a.generation == b.generation;
  }
};

// Base of everything attached to a node. Components die with their node.
class Component {
 public:
  virtual ~Component() = default;
  Node& GetNode() const { return *node_; }
  // A disabled component stays attached but is skipped by the systems that run it.
  bool enabled = true;

  // The kinds this component is (ComponentKind.h), set when it was added to its node.
  uint32_t Kinds() const { return kinds_; }
  bool Is(ComponentKind kind) const { return (kinds_ & KindBit(kind)) != 0; }
  // The component as the interface it draws through, or nullptr when it is not one.
  const IWorldDrawable* AsWorldDrawable() const { return worldDrawable_; }
  const IUiDrawable* AsUiDrawable() const { return uiDrawable_; }

 private:
  friend class Node;
  Node* node_ = nullptr;
  uint32_t kinds_ = 0;
  // The drawing interfaces are not Components, so their place inside the object is kept
  // from when the type was known.
  const IWorldDrawable* worldDrawable_ = nullptr;
  const IUiDrawable* uiDrawable_ = nullptr;
};

class Node {
 public:
  Node(Scene& scene, NodeHandle handle, std::string name);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeHandle Handle() const { return handle_; }
  Scene& GetScene() const { return *scene_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // The node's own flag; it is drawn and run only if it and every ancestor are active.
  bool ActiveSelf() const { return active_; }
  void SetActive(bool active);
  bool ActiveInHierarchy() const;

  // Local transform, relative to the parent (or the world for a root).
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }

  // World transform, composed through every ancestor.
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  float WorldRotation() const;
  Vec2 WorldScale() const;
  // Maps a point from this node's local space to world space (depth unchanged: local z).
  Vec3 TransformPoint(Vec3 local) const;
  // Maps a world point into this node's local space.
  Vec3 InverseTransformPoint(Vec3 world) const;

  Node* Parent() const;
  // Re-parents (nullptr makes the node a root). With keepWorld the world position,
  // rotation and scale stay as they were; otherwise the local values are kept. A parent
  // that is the node itself or one of its descendants is refused (nothing changes).
  void SetParent(Node* parent, bool keepWorld = true);
  const std::vector<NodeHandle>& Children() const { return children_; }
  Node* FindChild(std::string_view name) const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.node_ = this;
    ref.kinds_ = KindsOf<T>();
    if constexpr (std::is_base_of_v<IWorldDrawable, T>) ref.worldDrawable_ = &ref;
    if constexpr (std::is_base_of_v<IUiDrawable, T>) ref.uiDrawable_ = &ref;
    components_.push_back(std::move(component));
    ComponentAdded();
    return ref;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // First component of type T (or derived from it) on this node, or nullptr.
  template <typename T>
  T* GetComponent() const {
    constexpr uint32_t kind = KindNamedBy<T>();
    for (const auto& c : components_) {
      if constexpr (kind != 0) {
        if ((c->kinds_ & kind) != 0) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }

  // First component of type T on this node or its descendants, depth first (Scene.h).
  template <typename T>
  T* GetComponentInChildren() const;

 private:
  friend class Scene;
  // Tells the scene that its lists of components by kind are out of date.
  void ComponentAdded();

  Scene* scene_;
  NodeHandle handle_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  NodeHandle parent_{};
  std::vector<NodeHandle> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace quenby::engine
