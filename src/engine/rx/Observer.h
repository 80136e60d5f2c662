// What a stream pushes to: the next value, or the end of the stream.
#pragma once

#include <functional>

namespace quenby::engine {

template <typename T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
};

}  // namespace quenby::engine
