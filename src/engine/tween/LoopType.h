// How a looping tween starts its next cycle.
#pragma once

namespace quenby::engine {

enum class LoopType {
  Restart,  // jump back to the start value and play forward again
  Yoyo,     // play backward to the start value, then forward again, and so on
};

}  // namespace quenby::engine
