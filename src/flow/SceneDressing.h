// The world around the play, as authored in data/scene.json: the backdrop picture, the
// skies the levels' weathers choose among, and how the face's burst breaks and flies.
//   {"background": {"texture": "art/background.png", "size": [9.0, 16.0], "sortingOrder": -100},
//    "skies": {"looks": {"dusk": "art/sky_dusk.png"}, "weathers": {"Sweet": "dusk"}},
//    "shatter": {"columns": 7, "rows": 8, ...}}
#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/DataReader.h"
#include "engine/fx/ShatterSettings.h"

namespace quenby {

namespace engine {
class Engine;
class Node;
class Shatter;
}  // namespace engine

struct SceneDressing {
  struct Background {
    std::string texture;  // e.g. "art/background.png"
    engine::Vec2 size{};  // world units; larger than the 7.2 x 12.8 field so taller screens see sky
    int sortingOrder = 0;  // below everything else, e.g. -100
  };
  // The level's weather picks the sky behind its field: each look a picture drawn like
  // the background (and shown at its size), each weather the levels name given a look.
  struct Skies {
    std::map<std::string, std::string> looks;     // "dusk" -> "art/sky_dusk.png"
    std::map<std::string, std::string> weathers;  // "Sweet" -> "dusk"
    // The look of a weather; "" for no weather or one without a look.
    std::string LookOf(const std::string& weather) const;
  };
  Background background;
  Skies skies;
  engine::ShatterSettings shatter;
};

// Reads the root object of data/scene.json; every problem names file and field.
bool ReadSceneDressing(engine::DataReader& reader, SceneDressing& out);
// Loads dataDir/scene.json; false with problems when it is broken.
bool LoadSceneDressing(const std::string& dataDir, SceneDressing& out,
                       engine::DataProblems& problems);
// Creates the backdrop node "Background" centred on the world origin.
engine::Node& CreateBackground(engine::Engine& engine, const SceneDressing::Background& background);
// Creates the scene's one shatter effect on its node "Shatter".
engine::Shatter& CreateShatter(engine::Engine& engine, const engine::ShatterSettings& settings);

}  // namespace quenby
