/*
 * Holds a gesture's state and passes each real change to the callbacks.
 */
#include "engine/input/GestureRecognizer.h"

#include "engine/input/GestureSystem.h"

namespace quenby::engine {

GestureRecognizer::~GestureRecognizer() {
  if (system_ != nullptr) system_->Remove(*this);
}

void GestureRecognizer::AddStateChangedCallback(std::function<void(GestureRecognizer&)> callback) {
  callbacks_.push_back(std::move(callback));
}

void GestureRecognizer::ResetIfFinished() {
  if (state_ == GestureState::Ended || state_ == GestureState::Failed) {
    SetState(GestureState::Possible);
  }
}

void GestureRecognizer::SetState(GestureState state) {
  if (state == state_) return;
  state_ = state;
  // A copy: a callback may add callbacks.
  const std::vector<std::function<void(GestureRecognizer&)>> callbacks = callbacks_;
  // A callback added during this loop first hears the next change. If a callback changes the state
  // itself, that change reaches every callback before this loop goes on.
  for (const auto& callback : callbacks) callback(*this);
}

}  // namespace quenby::engine
