// Timers on GAME time. The engine calls Advance once per frame with the game time after
// the frame, so every interval, delay and throttle stops while the app is paused and plays
// the same on every display.
//
// Firing rule: during Advance(now), every timer whose due time is <= now fires, earliest
// due time first, ties in creation order. Now() is `now` for the whole Advance. A timer
// created during a callback is due at Now() + delay and never fires before the next
// Advance, even with delay 0. A periodic timer that fell behind (a frame longer than its
// period) fires once per elapsed period in the same Advance. Disposing a timer, any timer,
// from inside a callback is safe; a disposed timer never fires again.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/rx/Disposable.h"

namespace quenby::engine {

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Moves game time to nowSeconds (the clock after the frame, e.g. 0.0167 after frame 1)
  // and fires the timers that are due. Time never goes back: a smaller value is ignored.
  void Advance(double nowSeconds);
  // Game time in seconds of the last Advance (0 before the first).
  double Now() const;

  // Calls action once, delaySeconds (e.g. 1.0) of game time after Now().
  Disposable Schedule(double delaySeconds, std::function<void()> action);
  // Calls action every periodSeconds (e.g. 0.1), the first time one period after Now().
  // The k-th call is due at Now() + k * period exactly, so no rounding drift builds up.
  // A period <= 0 fires once per Advance.
  Disposable SchedulePeriodic(double periodSeconds, std::function<void()> action);

  // Timers that will still fire (not yet due, or periodic, and not disposed).
  size_t PendingCount() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;  // shared so a handle disposed after the scheduler is harmless
};

}  // namespace quenby::engine
