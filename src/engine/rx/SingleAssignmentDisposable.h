// Holds one subscription, set once. The game puts a fresh holder in place before each
// subscription (the round timer, the continue countdown) and disposes the holder to stop it.
#pragma once

#include "engine/rx/Disposable.h"

namespace quenby::engine {

class SingleAssignmentDisposable {
 public:
  SingleAssignmentDisposable() = default;
  SingleAssignmentDisposable(SingleAssignmentDisposable&&) noexcept = default;
  // Replacing a holder forgets the old one without disposing it (like dropping a handle).
  SingleAssignmentDisposable& operator=(SingleAssignmentDisposable&&) noexcept = default;
  SingleAssignmentDisposable(const SingleAssignmentDisposable&) = delete;
  SingleAssignmentDisposable& operator=(const SingleAssignmentDisposable&) = delete;

  // Takes the subscription. Returns false, and disposes the given subscription at once,
  // when a subscription was set before (a holder is set once) or the holder was already
  // disposed (so nothing outlives a stopped holder).
  bool Set(Disposable disposable) {
    if (assigned_ || disposed_) {
      disposable.Dispose();
      return false;
    }
    assigned_ = true;
    inner_ = std::move(disposable);
    return true;
  }

  // Ends the held subscription, and any set later; idempotent.
  void Dispose() {
    disposed_ = true;
    inner_.Dispose();
  }

  bool IsAssigned() const { return assigned_; }
  bool IsDisposed() const { return disposed_; }

 private:
  Disposable inner_;
  bool assigned_ = false;
  bool disposed_ = false;
};

}  // namespace quenby::engine
