// A handle to a subscription (a timer, a click stream). Dispose() ends it; calling it
// again, or on an empty handle, does nothing.
//
// Dropping a handle does NOT end the subscription: button wiring made once at start-up
// lives as long as the scene, and nobody wants to keep its handle around for that. To end
// a subscription with an object, tie it to the object's node with AddTo, or keep the
// handle in a SingleAssignmentDisposable / CompositeDisposable and dispose that.
#pragma once

#include <functional>
#include <memory>

namespace quenby::engine {

class Disposable {
 public:
  // The shared end of a subscription: every handle to the same subscription (the one
  // given to the subscriber, the one kept by AddTo) points here.
  struct State {
    std::function<void()> onDispose;
    bool disposed = false;

    // Runs onDispose once. The action is moved out first, so disposing again from inside
    // it (a callback that disposes its own subscription) is harmless.
    void Dispose() {
      if (disposed) return;
      disposed = true;
      std::function<void()> action = std::move(onDispose);
      onDispose = nullptr;
      if (action) action();
    }
  };

  // An empty handle: already disposed, Dispose() does nothing.
  Disposable() = default;
  // A handle whose Dispose() runs onDispose exactly once.
  static Disposable Create(std::function<void()> onDispose) {
    auto state = std::make_shared<State>();
    state->onDispose = std::move(onDispose);
    return Disposable(std::move(state));
  }
  explicit Disposable(std::shared_ptr<State> state) : state_(std::move(state)) {}

  Disposable(Disposable&&) noexcept = default;
  // Replacing a handle only forgets the old one; it does not end its subscription.
  Disposable& operator=(Disposable&&) noexcept = default;
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;

  // Ends the subscription; idempotent.
  void Dispose() {
    if (state_) state_->Dispose();
  }
  // True for an empty handle and once the subscription has ended (disposed or completed).
  bool IsDisposed() const { return !state_ || state_->disposed; }

  // The shared state, for types that must keep a second reference (AddTo, operators).
  const std::shared_ptr<State>& SharedState() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace quenby::engine
