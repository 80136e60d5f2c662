// Ties subscriptions to a scene node: when the node is destroyed (with its parent, or by
// Scene::Destroy), every subscription tied to it is disposed. This is how a timer "lives no
// longer than" the nose or the game view.
#pragma once

#include <memory>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

// The component AddTo puts on a node; its destructor disposes what it holds.
class DisposeOnDestroy : public Component {
 public:
  DisposeOnDestroy() = default;
  DisposeOnDestroy(const DisposeOnDestroy&) = delete;
  DisposeOnDestroy& operator=(const DisposeOnDestroy&) = delete;
  ~DisposeOnDestroy() override;

  // Keeps a reference to the subscription (forgetting those that already ended).
  void Add(const std::shared_ptr<Disposable::State>& subscription);
  // Subscriptions held that have not ended yet.
  size_t Count() const;

 private:
  std::vector<std::shared_ptr<Disposable::State>> subscriptions_;
};

// Ties the subscription to the node and gives back a handle to the same subscription, so a
// holder can still stop it early: holder.Set(AddTo(Interval(...).Subscribe(...), nose)).
Disposable AddTo(Disposable subscription, Node& node);

}  // namespace quenby::engine
