// What a timeline director does at the end of its timeline: hold the last frame, stop,
// or start over.
#pragma once

namespace quenby::engine {

enum class DirectorWrapMode { Hold, None, Loop };

}  // namespace quenby::engine
