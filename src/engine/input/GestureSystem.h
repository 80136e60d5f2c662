// The scene-wide instance that feeds the registered gesture recognizers. The engine hands
// it every pointer event the UI did not consume, then calls Update once per frame; the
// recognizers see the frame's events in order and report their state changes from there.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace quenby::engine {

class GestureRecognizer;

class GestureSystem {
 public:
  GestureSystem() = default;
  GestureSystem(const GestureSystem&) = delete;
  GestureSystem& operator=(const GestureSystem&) = delete;
  // Leaves the recognizers still registered unregistered (their owners may outlive it).
  ~GestureSystem();

  // Queues a pointer event (down, move, up; canvas pixels) for this frame's Update.
  void HandlePointer(const InputEvent& event);
  // Delivers the queued events to every recognizer and ticks them (deltaSeconds: 1/60 s).
  void Update(float deltaSeconds);

  // Registers a recognizer (not owned; registering twice is harmless). A recognizer added
  // during Update first takes part in the next frame.
  void Add(GestureRecognizer& recognizer);
  // Unregisters it; safe from inside a recognizer callback.
  void Remove(GestureRecognizer& recognizer);

  size_t RecognizerCount() const;

 private:
  // A registration: the serial tells a recognizer removed during Update from a new one
  // that happens to be created at the same address.
  struct Registration {
    GestureRecognizer* recognizer;  // null: removed during Update, erased after it
    uint64_t serial;
  };
  bool IsRegistered(const Registration& r) const;

  std::vector<Registration> recognizers_;
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> frameEvents_;
  std::vector<Registration> frameRecognizers_;
  uint64_t nextSerial_ = 1;
  bool updating_ = false;
};

}  // namespace quenby::engine
