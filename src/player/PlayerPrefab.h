// The nose template: what one nose is made of (its picture, its hit circle and the
// ring that shows it, its trail) as authored in data/player/nose.json.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/fx/ParticleSettings.h"

namespace quenby {

namespace engine {
class DataReader;
}

struct PlayerPrefab {
  struct Sprite {
    std::string texture;  // e.g. "art/nose.png"
    engine::Vec2 size{};  // drawn size in world units, e.g. (0.9, 0.9)
    int sortingOrder = 0;
  };
  struct HitRing {
    std::string texture;  // a thin circle; drawn exactly over the hit circle
    engine::Color color{};
    int sortingOrder = 0;
  };

  std::string name;  // node name, e.g. "Player"
  std::string tag;   // "Player"
  Sprite sprite;
  float colliderRadius = 0.0f;    // world units; a little inside the drawing
  engine::Vec2 colliderOffset{};  // world units from the node
  HitRing hitRing;
  engine::ParticleSettings trail;  // simulated in world space, so moving leaves a trail
};

// Reads one nose template object; every problem names the file and the field.
bool ReadPlayerPrefab(engine::DataReader& reader, PlayerPrefab& out);

}  // namespace quenby
