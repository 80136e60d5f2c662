/*
 * Turns scheduler timers into streams: nothing is scheduled until someone subscribes, and each
 * subscription gets a timer of its own, whose handle is returned to end it.
 */
#include "engine/rx/Timers.h"

#include <memory>

namespace quenby::engine {

Observable<int64_t> Interval(Scheduler& scheduler, double periodSeconds) {
  // Held as a plain pointer, so the scheduler must still exist whenever someone subscribes.
  Scheduler* clock = &scheduler;
  return Observable<int64_t>([clock, periodSeconds](Observer<int64_t> observer) {
    auto count = std::make_shared<int64_t>(0);
    return clock->SchedulePeriodic(
        periodSeconds, [count, onNext = std::move(observer.onNext)] { onNext((*count)++); });
  });
}

Observable<int64_t> Timer(Scheduler& scheduler, double dueSeconds) {
  Scheduler* clock = &scheduler;
  return Observable<int64_t>([clock, dueSeconds](Observer<int64_t> observer) {
    return clock->Schedule(dueSeconds, [observer = std::move(observer)] {
      observer.onNext(0);
      observer.onCompleted();
    });
  });
}

}  // namespace quenby::engine
