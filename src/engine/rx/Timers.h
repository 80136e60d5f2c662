// Streams made by the scheduler: a repeating tick and a single delayed value.
#pragma once

#include <cstdint>

#include "engine/rx/Observable.h"
#include "engine/rx/Scheduler.h"

namespace quenby::engine {

// 0, 1, 2, ... one value per periodSeconds of game time (e.g. 0.1), the first one period
// after subscribing. A frame that spans several periods delivers one value for each.
Observable<int64_t> Interval(Scheduler& scheduler, double periodSeconds);

// One value (0) dueSeconds of game time after subscribing (e.g. 1.0), then completion.
Observable<int64_t> Timer(Scheduler& scheduler, double dueSeconds);

}  // namespace quenby::engine
