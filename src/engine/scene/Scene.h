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

  // A component of one of the asked kinds on a node active in the hierarchy, with its
  // ordinal among that node's components of those kinds (so it names the same component
  // as long as the node lives).
  struct KindEntry {
    Component* component;
    NodeHandle node;
    uint32_t ordinal;
  };
  // Every component of any kind in `kinds` (KindBit values, ORed) on the nodes active in
  // the hierarchy, in tree order, disabled ones included. The lists are kept between
  // frames and built again only after the tree changed (a node created, destroyed, moved
  // or switched on or off, or a component added), so a frame costs no walk and no
  // allocation. The reference is good until the tree next changes (or another set of
  // kinds is first asked for): callers that run game code while going through it copy
  // it first.
  const std::vector<KindEntry>& ActiveOfKinds(uint32_t kinds);

  // Called by nodes whenever the tree changes (see ActiveOfKinds).
  void TreeChanged() { listsStale_ = true; }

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
  void BuildKindLists();
  void AddToKindLists(const Node& node);

  struct KindList {
    uint32_t kinds;
    std::vector<KindEntry> entries;
  };

  struct Slot {
    std::unique_ptr<Node> node;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<NodeHandle> roots_;
  size_t liveCount_ = 0;
  std::vector<KindList> kindLists_;
  bool listsStale_ = true;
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
