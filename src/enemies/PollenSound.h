// The sound of pollen leaving the plants: once in a frame in which any bullet was fired,
// however many (a 30-way burst is one puff); sounds.json spaces repeats further apart.
#pragma once

#include <cstdint>

namespace quenby {

namespace engine {
class Engine;
}

class PollenSound {
 public:
  explicit PollenSound(engine::Engine& engine);
  // Every frame, after the plants have fired (a late tick).
  void Tick();

 private:
  engine::Engine& engine_;
  uint64_t heard_ = 0;  // the pool's spawn count at the last tick
};

}  // namespace quenby
