// The scene owns every node. Nodes are created and destroyed here; everything else
// holds NodeHandles and asks the scene whether the node still exists.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace quenby::engine {

class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // A new active node at the parent's origin (or the world origin for a root).
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // The live node of a handle, or nullptr once it has been destroyed.
  Node* Get(NodeHandle handle) const;
  bool Exists(NodeHandle handle) const { return Get(handle) != nullptr; }
  // Destroys the node, its components and all its descendants at once; every handle
  // to them goes stale. Safe to call from inside ForEachActive.
  void Destroy(NodeHandle handle);

  const std::vector<NodeHandle>& Roots() const { return roots_; }
  // First root node with this name, or nullptr.
  Node* FindRoot(std::string_view name) const;
  // First node with this name anywhere in the tree (depth first), or nullptr.
  Node* Find(std::string_view name) const;
  // First node with this tag anywhere in the tree (depth first), or nullptr.
  Node* FindWithTag(std::string_view tag) const;

  // Calls fn(Node&) for every node that is active in the hierarchy, depth first in
  // sibling order (the drawing order). Nodes destroyed during the walk are skipped.
  template <typename F>
  void ForEachActive(F&& fn) {
    std::vector<NodeHandle> roots = roots_;
    for (NodeHandle h : roots) WalkActive(h, fn);
  }

  size_t LiveCount() const { return liveCount_; }

 private:
  friend class Node;

  template <typename F>
  void WalkActive(NodeHandle h, F& fn) {
    Node* node = Get(h);
    if (node == nullptr || !node->ActiveSelf()) return;
    fn(*node);
    if (Get(h) == nullptr) return;
    std::vector<NodeHandle> children = node->children_;
    for (NodeHandle c : children) WalkActive(c, fn);
  }

  void Unlink(Node& node);
  void Link(Node& node, Node* parent);
  void DestroyRecursive(NodeHandle handle);

  struct Slot {
    std::unique_ptr<Node> node;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<NodeHandle> roots_;
  size_t liveCount_ = 0;
};

}  // namespace quenby::engine

namespace quenby::engine {

template <typename T>
T* Node::GetComponentInChildren() const {
  if (T* own = GetComponent<T>()) return own;
  for (NodeHandle h : children_) {
    if (Node* child = scene_->Get(h)) {
      if (T* found = child->GetComponentInChildren<T>()) return found;
    }
  }
  return nullptr;
}

}  // namespace quenby::engine
