// The value of a stream that carries no data, such as a button's clicks.
#pragma once

namespace quenby::engine {

struct Unit {
  friend constexpr bool operator==(Unit, Unit) { return true; }
};

}  // namespace quenby::engine
