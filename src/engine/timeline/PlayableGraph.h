// The running instance of a timeline, as its clips see it while they build their players:
// the scene it plays in and the resolver that turns exposed reference names into nodes.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace quenby::engine {

class PlayableGraph {
 public:
  using Resolver = std::function<Node*(const std::string& name)>;

  PlayableGraph(Scene& scene, Resolver resolver) : scene_(&scene), resolver_(std::move(resolver)) {}

  Scene& GetScene() const { return *scene_; }
  // The live node a reference name stands for, or nullptr when there is none.
  Node* Resolve(const std::string& name) const {
    return resolver_ && !name.empty() ? resolver_(name) : nullptr;
  }

 private:
  Scene* scene_;
  Resolver resolver_;
};

}  // namespace quenby::engine
