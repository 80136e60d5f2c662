#include "engine/rx/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quenby::engine {

namespace {

// Summed 1/60 s frames drift by far less than this; without it a tick due at exactly
// 1.0 s could slip to the next frame when the clock reads 0.9999999999999999.
constexpr double kDueTolerance = 1e-9;

}  // namespace

struct Scheduler::Impl {
  struct Timer {
    double start = 0.0;   // Now() when it was created
    double due = 0.0;     // next firing time
    double period = 0.0;  // periodic timers only
    int64_t fired = 0;    // calls so far (periodic timers)
    uint64_t sequence = 0;
    uint64_t firstAdvance = 0;  // the first Advance (by number) allowed to fire it
    bool periodic = false;
    bool cancelled = false;
    std::function<void()> action;
  };

  double now = 0.0;
  uint64_t nextSequence = 0;
  uint64_t advanceCount = 0;  // Advances begun so far
  bool advancing = false;
  std::vector<std::shared_ptr<Timer>> timers;

  Disposable Add(std::shared_ptr<Timer> timer, const std::shared_ptr<Impl>& self) {
    timer->sequence = nextSequence++;
    // Made by a callback: wait for the next Advance even when already due, so a callback
    // that keeps scheduling zero-delay timers cannot hold the frame forever.
    timer->firstAdvance = advancing ? advanceCount + 1 : 0;
    timers.push_back(timer);
    std::weak_ptr<Impl> weakSelf = self;
    std::weak_ptr<Timer> weakTimer = timer;
    return Disposable::Create([weakSelf, weakTimer] {
      auto t = weakTimer.lock();
      if (!t) return;
      t->cancelled = true;
      // Release the action (and what it holds) now unless it is running; Advance sweeps.
      if (auto s = weakSelf.lock(); s && !s->advancing) s->Sweep();
    });
  }

  void Sweep() {
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [](const std::shared_ptr<Timer>& t) { return t->cancelled; }),
                 timers.end());
  }

  // The timer to fire next at time `limit`, or null.
  std::shared_ptr<Timer> NextDue(double limit) const {
    std::shared_ptr<Timer> best;
    for (const auto& t : timers) {
      if (t->cancelled || t->firstAdvance > advanceCount || t->due > limit + kDueTolerance) {
        continue;
      }
      if (!best || t->due < best->due || (t->due == best->due && t->sequence < best->sequence)) {
        best = t;
      }
    }
    return best;
  }
};

Scheduler::Scheduler() : impl_(std::make_shared<Impl>()) {}

Scheduler::~Scheduler() = default;

double Scheduler::Now() const { return impl_->now; }

void Scheduler::Advance(double nowSeconds) {
  Impl& impl = *impl_;
  // A callback that advances the clock again would fire timers out of order.
  if (impl.advancing) return;
  impl.now = std::max(impl.now, nowSeconds);
  impl.advancing = true;
  impl.advanceCount += 1;
  // Keep the state alive even if a callback destroys the scheduler's owner mid-way.
  std::shared_ptr<Impl> keep = impl_;
  while (std::shared_ptr<Impl::Timer> timer = impl.NextDue(impl.now)) {
    if (timer->periodic) {
      timer->fired += 1;
      timer->due =
          timer->period > 0.0
              ? timer->start + static_cast<double>(timer->fired + 1) * timer->period
              // Once per Advance: due just after this moment.
              : std::nextafter(impl.now + kDueTolerance, std::numeric_limits<double>::infinity());
    } else {
      timer->cancelled = true;
    }
    // The local shared_ptr keeps the action alive while it runs, even if it disposes
    // its own timer.
    timer->action();
  }
  impl.advancing = false;
  impl.Sweep();
}

Disposable Scheduler::Schedule(double delaySeconds, std::function<void()> action) {
  auto timer = std::make_shared<Impl::Timer>();
  timer->start = impl_->now;
  timer->due = impl_->now + std::max(0.0, delaySeconds);
  timer->action = std::move(action);
  return impl_->Add(std::move(timer), impl_);
}

Disposable Scheduler::SchedulePeriodic(double periodSeconds, std::function<void()> action) {
  auto timer = std::make_shared<Impl::Timer>();
  timer->periodic = true;
  timer->start = impl_->now;
  timer->period = periodSeconds;
  timer->due = periodSeconds > 0.0 ? impl_->now + periodSeconds
                                   : std::nextafter(impl_->now + kDueTolerance,
                                                    std::numeric_limits<double>::infinity());
  timer->action = std::move(action);
  return impl_->Add(std::move(timer), impl_);
}

size_t Scheduler::PendingCount() const {
  return static_cast<size_t>(
      std::count_if(impl_->timers.begin(), impl_->timers.end(),
                    [](const std::shared_ptr<Impl::Timer>& t) { return !t->cancelled; }));
}

}  // namespace quenby::engine
