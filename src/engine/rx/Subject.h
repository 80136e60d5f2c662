// A stream that code pushes into: a button owns a Subject<Unit> and calls OnNext on each
// click; subscribers get AsObservable(). Subscribers hear values in the order they
// subscribed. One subscribing during OnNext hears the next value, not the current one; one
// disposed during OnNext hears nothing more, even later in the same OnNext.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rx/Observable.h"

namespace quenby::engine {

template <typename T>
class Subject {
 public:
  Subject() : core_(std::make_shared<Core>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  Subject(Subject&&) noexcept = default;
  Subject& operator=(Subject&&) noexcept = default;

  // Pushes a value to every current subscriber. Ignored after OnCompleted.
  void OnNext(const T& value) {
    if (!core_ || core_->completed) return;
    for (const auto& entry : Snapshot()) {
      if (entry->alive) entry->observer.onNext(value);
    }
  }

  // Ends the stream: every subscriber gets onCompleted; later subscribers get it at once.
  void OnCompleted() {
    if (!core_ || core_->completed) return;
    core_->completed = true;
    std::vector<std::shared_ptr<Entry>> entries = std::move(core_->entries);
    core_->entries.clear();
    for (const auto& entry : entries) {
      if (!entry->alive) continue;
      entry->alive = false;
      entry->observer.onCompleted();
    }
  }

  // The stream view handed to subscribers. It stays valid after the subject is gone (it
  // then never emits).
  Observable<T> AsObservable() const {
    std::weak_ptr<Core> weak = core_;
    return Observable<T>([weak](Observer<T> observer) -> Disposable {
      auto core = weak.lock();
      if (!core) return {};
      if (core->completed) {
        observer.onCompleted();
        return {};
      }
      auto entry = std::make_shared<Entry>();
      entry->observer = std::move(observer);
      core->entries.push_back(entry);
      std::weak_ptr<Entry> weakEntry = entry;
      return Disposable::Create([weak, weakEntry] {
        auto e = weakEntry.lock();
        if (!e) return;
        e->alive = false;
        if (auto c = weak.lock()) {
          auto& list = c->entries;
          for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == e) {
              list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
              break;
            }
          }
        }
      });
    });
  }

  // Current subscribers (e.g. to check that a view's wiring happened).
  size_t ObserverCount() const { return core_ ? core_->entries.size() : 0; }

 private:
  struct Entry {
    Observer<T> observer;
    bool alive = true;
  };
  struct Core {
    std::vector<std::shared_ptr<Entry>> entries;
    bool completed = false;
  };

  // A copy, so subscribing or disposing during delivery never touches the list being
  // walked, and every entry stays alive until its call returns.
  std::vector<std::shared_ptr<Entry>> Snapshot() const { return core_->entries; }

  std::shared_ptr<Core> core_;
};

}  // namespace quenby::engine
