// A reference to a scene object stored in a timeline by name, resolved against the
// playing scene when a clip's player is built: first the director's reference table,
// then the first node of that name in the scene. An empty or unknown name resolves to
// nothing.
#pragma once

#include <string>
#include <type_traits>

#include "engine/scene/Node.h"
#include "engine/timeline/PlayableGraph.h"

namespace quenby::engine {

template <typename T>
struct ExposedReference {
  std::string exposedName;  // e.g. "Chara"

  // The node (T = Node) or the first T component on it; nullptr when absent.
  T* Resolve(const PlayableGraph& graph) const {
    Node* node = graph.Resolve(exposedName);
    if (node == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, Node>) {
      return node;
    } else {
      return node->GetComponent<T>();
    }
  }
};

}  // namespace quenby::engine
