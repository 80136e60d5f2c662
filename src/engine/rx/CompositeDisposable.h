// A bag of subscriptions ended together, e.g. everything one object wired up.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/rx/Disposable.h"

namespace quenby::engine {

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(CompositeDisposable&&) noexcept = default;
  CompositeDisposable& operator=(CompositeDisposable&&) noexcept = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  // Keeps the subscription; once the bag is disposed, a subscription added is disposed
  // at once.
  void Add(Disposable disposable) {
    if (disposed_) {
      disposable.Dispose();
      return;
    }
    // Forget the ones that already ended, so a long-lived bag does not grow.
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [](const Disposable& d) { return d.IsDisposed(); }),
                 items_.end());
    items_.push_back(std::move(disposable));
  }

  // Ends every subscription in the bag, in the order they were added; idempotent.
  void Dispose() {
    disposed_ = true;
    std::vector<Disposable> items = std::move(items_);
    items_.clear();
    for (Disposable& d : items) d.Dispose();
  }

  bool IsDisposed() const { return disposed_; }
  // Subscriptions held that have not ended yet.
  size_t Count() const {
    return static_cast<size_t>(std::count_if(items_.begin(), items_.end(),
                                             [](const Disposable& d) { return !d.IsDisposed(); }));
  }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

}  // namespace quenby::engine
