// Reactive streams on game time: subjects (button clicks), interval and timer sources on
// the engine's scheduler, the operators Where, First, ThrottleFirst and Select, and
// subscriptions held in single-assignment or composite holders or tied to a node's life.
// Everything of the module in one include.
#pragma once

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/DisposeOnDestroy.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Scheduler.h"
#include "engine/rx/SingleAssignmentDisposable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Timers.h"
#include "engine/rx/Unit.h"
