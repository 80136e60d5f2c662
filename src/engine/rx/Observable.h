// A push-based stream of values (clicks, timer ticks) and its operators. An Observable is
// a recipe: each Subscribe starts its own run (its own timer for Interval) and returns the
// handle that ends it. Values and completion are delivered on the main thread, from the
// scheduler's Advance or from whoever pushes into a Subject.
//
//   Interval(engine.scheduler, 0.1)
//       .Where([&](int64_t) { return !nose.IsDead(); })
//       .Subscribe([&](int64_t) { CountDown(); });
//
// After completion (or Dispose) the subscriber hears nothing more and the handle reports
// IsDisposed().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Scheduler.h"

namespace quenby::engine {

template <typename T>
class Observable {
 public:
  // Starts one run for an observer and returns the handle that ends it.
  using SubscribeFunction = std::function<Disposable(Observer<T>)>;

  // A stream that never emits (what a default-constructed widget stream gives).
  Observable() = default;
  explicit Observable(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

  // Calls onNext for every value and onCompleted at the end, until the handle is disposed.
  Disposable Subscribe(std::function<void(const T&)> onNext,
                       std::function<void()> onCompleted = {}) const;

  // Only the values for which predicate(value) is true.
  Observable<T> Where(std::function<bool(const T&)> predicate) const;
  // The first value, then completion; the source is released right after.
  Observable<T> First() const;
  // Lets a value through, then drops every value until `seconds` of game time (e.g. 0.5)
  // have passed since the one let through; a value arriving exactly at that moment passes.
  // The scheduler must outlive the subscription (the engine owns both).
  Observable<T> ThrottleFirst(Scheduler& scheduler, double seconds) const;
  // Every value mapped through selector.
  template <typename F>
  auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>>;

 private:
  SubscribeFunction subscribe_;
};

// ---------------------------------------------------------------------------------------

template <typename T>
Disposable Observable<T>::Subscribe(std::function<void(const T&)> onNext,
                                    std::function<void()> onCompleted) const {
  if (!subscribe_) return {};
  // The subscriber's end of the run. Operators and sources push into it; it stops
  // listening once disposed or completed and then releases the source.
  struct Sink {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
    Disposable upstream;
    bool stopped = false;
  };
  auto sink = std::make_shared<Sink>();
  sink->onNext = std::move(onNext);
  sink->onCompleted = std::move(onCompleted);
  auto handle = std::make_shared<Disposable::State>();
  std::weak_ptr<Disposable::State> weakHandle = handle;
  // Weak: the source keeps the sink alive through the observer below; a strong reference
  // here would close a cycle through chained operators and leak every run never disposed.
  std::weak_ptr<Sink> weakSink = sink;
  handle->onDispose = [weakSink] {
    auto s = weakSink.lock();
    if (!s) return;  // the source is gone: nothing left to stop
    s->stopped = true;
    s->upstream.Dispose();
  };

  Observer<T> observer;
  observer.onNext = [sink](const T& value) {
    if (sink->stopped) return;
    if (sink->onNext) sink->onNext(value);
  };
  observer.onCompleted = [sink, weakHandle] {
    if (sink->stopped) return;
    sink->stopped = true;
    if (sink->onCompleted) sink->onCompleted();
    if (auto h = weakHandle.lock()) h->Dispose();
  };
  Disposable upstream = subscribe_(std::move(observer));
  if (sink->stopped) {
    // Completed (or disposed) while subscribing: nothing may keep running.
    upstream.Dispose();
  } else {
    sink->upstream = std::move(upstream);
  }
  return Disposable(std::move(handle));
}

template <typename T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
  Observable<T> source = *this;
  return Observable<T>([source, predicate](Observer<T> down) {
    auto onNext = std::move(down.onNext);
    return source.Subscribe(
        [onNext, predicate](const T& value) {
          if (predicate(value)) onNext(value);
        },
        std::move(down.onCompleted));
  });
}

template <typename T>
Observable<T> Observable<T>::First() const {
  Observable<T> source = *this;
  return Observable<T>([source](Observer<T> down) {
    auto done = std::make_shared<bool>(false);
    auto onNext = std::move(down.onNext);
    auto onCompleted = down.onCompleted;
    return source.Subscribe(
        [done, onNext, onCompleted](const T& value) {
          if (*done) return;
          *done = true;
          onNext(value);
          onCompleted();
        },
        [done, onCompleted] {
          if (*done) return;
          *done = true;
          onCompleted();
        });
  });
}

template <typename T>
Observable<T> Observable<T>::ThrottleFirst(Scheduler& scheduler, double seconds) const {
  Observable<T> source = *this;
  Scheduler* clock = &scheduler;
  return Observable<T>([source, clock, seconds](Observer<T> down) {
    struct Gate {
      bool open = true;
      double openAt = 0.0;
    };
    auto gate = std::make_shared<Gate>();
    auto onNext = std::move(down.onNext);
    return source.Subscribe(
        [gate, onNext, clock, seconds](const T& value) {
          const double now = clock->Now();
          // The tolerance absorbs the rounding of summed frame times, so that a value
          // arriving on the frame that reaches the boundary is not dropped by 1e-15 s.
          if (!gate->open && now + 1e-9 < gate->openAt) return;
          gate->open = false;
          gate->openAt = now + seconds;
          onNext(value);
        },
        std::move(down.onCompleted));
  });
}

template <typename T>
template <typename F>
auto Observable<T>::Select(F selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>> {
  using U = std::decay_t<std::invoke_result_t<F, const T&>>;
  Observable<T> source = *this;
  return Observable<U>([source, selector](Observer<U> down) {
    auto onNext = std::move(down.onNext);
    return source.Subscribe([onNext, selector](const T& value) { onNext(selector(value)); },
                            std::move(down.onCompleted));
  });
}

}  // namespace quenby::engine
