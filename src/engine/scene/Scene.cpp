/*
 * Owns the nodes in reusable slots and hands out handles that pair a slot index with a generation.
 * The tree itself is stored as handles, in the root list and in each node's child list, so walks
 * resolve them through Get. Changes to the tree only mark the lists of components by kind as
 * stale; the next ActiveOfKinds call rebuilds them all in one walk.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace quenby::engine {

Scene::~Scene() {
  // Copied because Destroy removes each root from roots_ while this loop runs.
  std::vector<NodeHandle> roots = roots_;
  for (NodeHandle h : roots) Destroy(h);
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  // Raised here and again on destruction: a node with generation 1 leaves 2 behind, and the next
  // node in the slot gets 3, so old handles never match it.
  slot.generation += 1;
  const NodeHandle handle{index, slot.generation};
  slot.node = std::make_unique<Node>(*this, handle, std::move(name));
  ++liveCount_;
  Link(*slot.node, parent);
  return *slot.node;
}

Node* Scene::Get(NodeHandle handle) const {
  if (handle.IsNull() || handle.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[handle.index];
  if (slot.generation != handle.generation) return nullptr;
  return slot.node.get();
}

void Scene::Destroy(NodeHandle handle) {
  Node* node = Get(handle);
  if (node == nullptr) return;
  // Only the top node is unlinked; its descendants' links vanish together with their parents.
  Unlink(*node);
  DestroyRecursive(handle);
}

void Scene::DestroyRecursive(NodeHandle handle) {
  Node* node = Get(handle);
  if (node == nullptr) return;
  // Children go before their parent. The handles are copied because component destructors run
  // during the loop and may change the child list.
  std::vector<NodeHandle> children = node->children_;
  for (NodeHandle c : children) DestroyRecursive(c);
  Slot& slot = slots_[handle.index];
  listsStale_ = true;
  // Bump the generation first so that component destructors already see the node gone.
  std::unique_ptr<Node> doomed = std::move(slot.node);
  slot.generation += 1;
  freeSlots_.push_back(handle.index);
  --liveCount_;
  // Last, so that a component destructor calling into the scene finds the slot, free list and
  // count already up to date.
  doomed.reset();
}

Node* Scene::FindRoot(std::string_view name) const {
  for (NodeHandle h : roots_) {
    Node* n = Get(h);
    if (n != nullptr && n->Name() == name) return n;
  }
  return nullptr;
}

namespace {

// Tests a node before its children and finishes its subtree before the next sibling. Inactive
// nodes are searched too.
template <typename Pred>
Node* FindDepthFirst(const Scene& scene, const std::vector<NodeHandle>& level, Pred& pred) {
  for (NodeHandle h : level) {
    Node* n = scene.Get(h);
    if (n == nullptr) continue;
    if (pred(*n)) return n;
    if (Node* found = FindDepthFirst(scene, n->Children(), pred)) return found;
  }
  return nullptr;
}

}  // namespace

Node* Scene::Find(std::string_view name) const {
  auto pred = [&](const Node& n) { return n.Name() == name; };
  return FindDepthFirst(*this, roots_, pred);
}

Node* Scene::FindWithTag(std::string_view tag) const {
  auto pred = [&](const Node& n) { return n.Tag() == tag; };
  return FindDepthFirst(*this, roots_, pred);
}

// The returned list belongs to the scene: after a tree change, the next call clears and refills
// it, whichever kinds that call asks for.
const std::vector<Scene::KindEntry>& Scene::ActiveOfKinds(uint32_t kinds) {
  auto it = std::find_if(kindLists_.begin(), kindLists_.end(),
                         [kinds](const KindList& list) { return list.kinds == kinds; });
  if (it == kindLists_.end()) {
    // A new question: from now on every build answers it too.
    kindLists_.push_back({kinds, {}});
    // push_back may have invalidated the iterator, so it is taken again.
    it = kindLists_.end() - 1;
    listsStale_ = true;
  }
  if (listsStale_) BuildKindLists();
  return it->entries;
}

void Scene::BuildKindLists() {
  listsStale_ = false;
  for (KindList& list : kindLists_) list.entries.clear();
  for (NodeHandle h : roots_) {
    if (const Node* node = Get(h)) AddToKindLists(*node);
  }
}

// An inactive node cuts off its whole subtree, but disabled components are still listed, so
// callers must check enabled themselves.
void Scene::AddToKindLists(const Node& node) {
  // Nothing runs game code here, so the tree can be walked in place.
  if (!node.active_) return;
  for (KindList& list : kindLists_) {
    // Counts only this node's matches for this list: with a collider, a label and a collider, a
    // collider list gets ordinals 0 and 1.
    uint32_t ordinal = 0;
    for (const auto& component : node.components_) {
      if ((component->Kinds() & list.kinds) == 0) continue;
      list.entries.push_back({component.get(), node.handle_, ordinal++});
    }
  }
  for (NodeHandle h : node.children_) {
    if (const Node* child = Get(h)) AddToKindLists(*child);
  }
}

void Scene::Unlink(Node& node) {
  listsStale_ = true;
  auto remove = [&](std::vector<NodeHandle>& list) {
    list.erase(std::remove(list.begin(), list.end(), node.handle_), list.end());
  };
  if (Node* parent = Get(node.parent_)) {
    remove(parent->children_);
  } else {
    remove(roots_);
  }
  node.parent_ = {};
}

// Appends the node as the last sibling. One that is already linked must go through Unlink first,
// or it would stand in two lists.
void Scene::Link(Node& node, Node* parent) {
  listsStale_ = true;
  if (parent != nullptr) {
    node.parent_ = parent->handle_;
    parent->children_.push_back(node.handle_);
  } else {
    node.parent_ = {};
    roots_.push_back(node.handle_);
  }
}

}  // namespace quenby::engine
