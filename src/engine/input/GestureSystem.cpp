/*
 * Collects pointer events between frames and hands them to the registered recognizers in Update,
 * in three phases: finished gestures are reset, events are delivered, then each recognizer is
 * ticked. Callbacks run inside these phases and may add or remove recognizers, so Update walks a
 * snapshot and checks each entry against the live list before using it. Each recognizer's system_
 * pointer mirrors its entry here, and Add, Remove and the destructor keep the two in step.
 */
#include "engine/input/GestureSystem.h"

#include <algorithm>

#include "engine/input/GestureRecognizer.h"

namespace quenby::engine {

GestureSystem::~GestureSystem() {
  // Clearing the back pointers keeps a recognizer that outlives the system from calling Remove on
  // it when destroyed.
  for (const Registration& r : recognizers_) {
    if (r.recognizer != nullptr) r.recognizer->system_ = nullptr;
  }
}

void GestureSystem::HandlePointer(const InputEvent& event) {
  if (event.kind != InputEventKind::PointerDown && event.kind != InputEventKind::PointerMove &&
      event.kind != InputEventKind::PointerUp) {
    return;
  }
  pending_.push_back(event);
}

bool GestureSystem::IsRegistered(const Registration& r) const {
  return std::any_of(recognizers_.begin(), recognizers_.end(), [&](const Registration& x) {
    return x.recognizer == r.recognizer && x.serial == r.serial;
  });
}

void GestureSystem::Update(float deltaSeconds) {
  updating_ = true;
  // The frame's events and recognizers as they were when it began; both lists are kept
  // between frames so that their memory is reused.
  std::vector<InputEvent>& events = frameEvents_;
  // After the swap, events queued by a callback collect in pending_ and wait for the next Update.
  events.swap(pending_);
  pending_.clear();
  std::vector<Registration>& snapshot = frameRecognizers_;
  snapshot.assign(recognizers_.begin(), recognizers_.end());
  // Each phase asks again whether a recognizer is still registered: a callback of an
  // earlier one may have removed (and destroyed) it.
  for (const Registration& r : snapshot) {
    if (IsRegistered(r)) r.recognizer->ResetIfFinished();
  }
  // Every recognizer gets one event before any gets the next.
  for (const InputEvent& event : events) {
    for (const Registration& r : snapshot) {
      if (IsRegistered(r)) r.recognizer->OnPointer(event);
    }
  }
  for (const Registration& r : snapshot) {
    if (IsRegistered(r)) r.recognizer->OnFrame(deltaSeconds);
  }
  updating_ = false;
  events.clear();
  recognizers_.erase(std::remove_if(recognizers_.begin(), recognizers_.end(),
                                    [](const Registration& r) { return r.recognizer == nullptr; }),
                     recognizers_.end());
}

void GestureSystem::Add(GestureRecognizer& recognizer) {
  if (recognizer.system_ == this) return;
  // A recognizer belongs to one system at a time, so adding it here takes it out of the other.
  if (recognizer.system_ != nullptr) recognizer.system_->Remove(recognizer);
  recognizers_.push_back({&recognizer, nextSerial_++});
  recognizer.system_ = this;
}

void GestureSystem::Remove(GestureRecognizer& recognizer) {
  if (recognizer.system_ != this) return;
  recognizer.system_ = nullptr;
  for (auto it = recognizers_.begin(); it != recognizers_.end(); ++it) {
    if (it->recognizer != &recognizer) continue;
    // During Update the entry is only emptied; Update erases it after the last phase, and
    // RecognizerCount skips it until then.
    if (updating_) {
      it->recognizer = nullptr;
    } else {
      recognizers_.erase(it);
    }
    return;
  }
}

size_t GestureSystem::RecognizerCount() const {
  return static_cast<size_t>(std::count_if(recognizers_.begin(), recognizers_.end(),
                                           [](const Registration& r) { return r.recognizer; }));
}

}  // namespace quenby::engine
