// An enemy template: what one plant is made of when it is instantiated (its artwork,
// drawn size and base pivot, its animation controller, and where its shot controller
// sits). Authored in data/enemies.json; EnemyTemplates builds the node tree from it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace quenby::engine {
struct AnimatorController;
}

namespace quenby {

struct EnemyPrefab {
  std::string name;                // node name of an instance, e.g. "Cedar Left"
  std::string texture;             // data-relative art, e.g. "art/cedar_left.png"
  bool flipX = false;              // mirrors the art (the Right facing reuses the left art)
  engine::Vec2 size{1.0f, 1.0f};   // drawn size in world units, e.g. (1.0, 1.3)
  engine::Vec2 pivot{0.5f, 0.5f};  // the plant's base in the art, 0..1 from the bottom left
  int sortingOrder = 0;            // plants draw below bullets
  std::string animatorPath;        // data-relative controller file, e.g. "animations/plants.json"
  std::shared_ptr<const engine::AnimatorController> animator;  // loaded from animatorPath
  // Shot controller template settings.
  bool loop = true;                // start again after the last entry
  bool randomOrder = false;        // each pass fires every entry once, in random order
  engine::Vec2 shotOrigin{};       // local offset bullets come from, world units, e.g. (0, 0.8)
  bool useEnemyInstaller = false;  // run EnemyInstaller on the instance's context
};

}  // namespace quenby
