/*
 * Keeps an on/off state and mirrors it onto the active flag of a checkmark node. Binding a node
 * applies the current state at once, and a change updates the mark before subscribers are told.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Scene.h"

namespace quenby::engine {

Toggle::Toggle(bool initiallyOn, Node* checkmarkNode) : isOn_(initiallyOn) {
  SetCheckmark(checkmarkNode);
}

void Toggle::SetCheckmark(Node* checkmarkNode) {
  checkmark_ = checkmarkNode != nullptr ? checkmarkNode->Handle() : NodeHandle{};
  if (checkmarkNode != nullptr) scene_ = &checkmarkNode->GetScene();
  UpdateCheckmark();
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateCheckmark();
  if (notify) changed_.OnNext(isOn_);
}

void Toggle::UpdateCheckmark() {
  if (scene_ == nullptr) return;
  if (Node* mark = scene_->Get(checkmark_)) mark->SetActive(isOn_);
}

}  // namespace quenby::engine
