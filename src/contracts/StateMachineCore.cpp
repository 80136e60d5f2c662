/*
 * Holds the current state, passes updates to it and swaps it by identity, exiting the old state
 * first.
 */
#include "contracts/StateMachineCore.h"

#include <utility>

namespace quenby {

StateMachineCore::StateMachineCore(engine::Log& log, std::string prefix)
    : log_(log), prefix_(std::move(prefix)) {}

void StateMachineCore::ChangeState(IState& state) {
  if (&state == current_) return;
  const std::string_view from = current_ != nullptr ? current_->Name() : "NULL";
  log_.Info(prefix_ + " Changing state from {0} to {1}", from, state.Name());
  if (current_ != nullptr) {
    current_->ExitState();
    current_ = nullptr;
  }
  // Set before entering: if B's EnterState changes to C, the nested call finds B current, exits it
  // and leaves C.
  current_ = &state;
  state.EnterState();
}

void StateMachineCore::Update() {
  if (current_ != nullptr) current_->Update();
}

void StateMachineCore::FixedUpdate() {
  if (current_ != nullptr) current_->FixedUpdate();
}

}  // namespace quenby
