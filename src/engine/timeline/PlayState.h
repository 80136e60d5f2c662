// Whether a timeline director is playing, paused or stopped.
#pragma once

namespace quenby::engine {

enum class PlayState { Stopped, Playing, Paused };

}  // namespace quenby::engine
