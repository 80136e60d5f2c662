// A shot-pattern template: the pattern kind and geometry from data/shots.json that a new
// shot pattern is made with.
#pragma once

#include <memory>
#include <string>

namespace quenby::engine {
struct ShotPatternConfig;
}

namespace quenby {

struct ShotPrefab {
  std::string name;  // node name of an instance, e.g. "_5WayShot"
  std::shared_ptr<const engine::ShotPatternConfig> pattern;
};

}  // namespace quenby
