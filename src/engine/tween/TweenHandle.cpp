/*
 * Each call locks the weak pointer to the tween first, so on an empty or expired handle it does
 * nothing and the setters still return the handle for chaining. Plain settings go straight into
 * the shared tween state, while From, Kill and IsActive go through the manager.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace quenby::engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto t = tween_.lock()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto t = tween_.lock()) {
    // 0 would mean "never plays": take it as once. Any negative count is endless.
    t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::From() {
  if (auto t = tween_.lock()) manager_->SetFrom(*t);
  return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
  if (auto t = tween_.lock()) t->snapping = snapping;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
  if (auto t = tween_.lock()) t->onComplete = std::move(onComplete);
  return *this;
}

TweenHandle& TweenHandle::SetLink(NodeHandle node) {
  if (auto t = tween_.lock()) t->link = node;
  return *this;
}

void TweenHandle::Kill() {
  if (auto t = tween_.lock()) manager_->Kill(*t);
}

// A killed or finished tween stays in the manager's list until Advance erases it, so a successful
// lock alone does not prove that it runs.
bool TweenHandle::IsActive() const {
  auto t = tween_.lock();
  return t && manager_->Alive(*t);
}

}  // namespace quenby::engine
