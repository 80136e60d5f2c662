// Everything of the reactive-events module in one include.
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
