#include "engine/rx/DisposeOnDestroy.h"

#include <algorithm>

namespace quenby::engine {

DisposeOnDestroy::~DisposeOnDestroy() {
  // Move out first: disposing may run code that ties new subscriptions to other nodes.
  std::vector<std::shared_ptr<Disposable::State>> subscriptions = std::move(subscriptions_);
  subscriptions_.clear();
  for (const auto& s : subscriptions) s->Dispose();
}

void DisposeOnDestroy::Add(const std::shared_ptr<Disposable::State>& subscription) {
  if (!subscription || subscription->disposed) return;
  // A round timer is tied to the nose once per round: drop the ended ones as we go.
  subscriptions_.erase(
      std::remove_if(subscriptions_.begin(), subscriptions_.end(),
                     [](const std::shared_ptr<Disposable::State>& s) { return s->disposed; }),
      subscriptions_.end());
  subscriptions_.push_back(subscription);
}

size_t DisposeOnDestroy::Count() const {
  return static_cast<size_t>(
      std::count_if(subscriptions_.begin(), subscriptions_.end(),
                    [](const std::shared_ptr<Disposable::State>& s) { return !s->disposed; }));
}

Disposable AddTo(Disposable subscription, Node& node) {
  if (subscription.IsDisposed()) return subscription;
  DisposeOnDestroy* holder = node.GetComponent<DisposeOnDestroy>();
  if (holder == nullptr) holder = &node.AddComponent<DisposeOnDestroy>();
  holder->Add(subscription.SharedState());
  return subscription;
}

}  // namespace quenby::engine
