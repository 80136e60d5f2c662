// How the face is drawn and animated, as authored in data/player/face.json: its drawn
// size and order, and the animation controller with the bool "Sneeze" whose sneeze
// clip winds up ("ah... ah..."), swings the face and bursts it through events.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

namespace quenby {

namespace engine {
class DataProblems;
class DataReader;
}  // namespace engine

struct FaceArt {
  std::string name;     // node name, e.g. "Face"
  engine::Vec2 size{};  // drawn size in world units, e.g. (3.6, 3.6)
  int sortingOrder = 0;
  std::shared_ptr<const engine::AnimatorController> animator;  // has the bool "Sneeze"
};

// Reads one face art object; every problem names the file and the field.
bool ReadFaceArt(engine::DataReader& reader, FaceArt& out);
// Loads <dataDir>/player/face.json into out; false (with problems) when it is broken.
bool LoadFaceArt(const std::string& dataDir, FaceArt& out, engine::DataProblems& problems);

}  // namespace quenby
