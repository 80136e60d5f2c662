// A callback list without arguments: subscribers are called in the order they were added.
// Invoking walks a copy, so a subscriber added during a call hears the next one only.
#pragma once

#include <functional>
#include <vector>

namespace quenby {

class MulticastCallback {
 public:
  void Add(std::function<void()> subscriber) { subscribers_.push_back(std::move(subscriber)); }
  // Calls every subscriber once; with none it does nothing.
  void Invoke() const {
    const std::vector<std::function<void()>> snapshot = subscribers_;
    for (const auto& subscriber : snapshot) {
      if (subscriber) subscriber();
    }
  }
  size_t Count() const { return subscribers_.size(); }

 private:
  std::vector<std::function<void()>> subscribers_;
};

}  // namespace quenby
