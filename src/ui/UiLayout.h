// The authored layout and looks of the game's views (data/ui.json): one widget tree per
// view, the canvas order of each, the particle looks used on the canvas, and the one
// authored timeline of the title (a tagline that types itself out).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/DataReader.h"
#include "ui/UiWidgetSpec.h"

namespace quenby {

struct UiViewLayout {
  int sortingOrder = 0;  // canvases with a higher order draw on top and take touches first
  std::vector<UiWidgetSpec> widgets;
};

struct UiLayout {
  std::string file;  // where it was read from, for messages
  UiViewLayout gameView;
  UiViewLayout settingsView;
  UiViewLayout titleView;
  UiViewLayout debugView;
  // Particle looks by name, as authored JSON (read by the engine's particle reader).
  std::map<std::string, nlohmann::json> particles;
  // The typewriter timelines: the label node each types, its duration and start delay.
  struct Typewriter {
    std::string target;  // name of a label node of the title view
    float delaySeconds = 0;
    float durationSeconds = 0;
  };
  std::vector<Typewriter> typewriters;
};

// Reads dataDir/ui.json, checking that every widget a view needs exists with the right
// kind; every problem names the file, the place and what is wrong.
bool LoadUiLayout(const std::string& dataDir, UiLayout& out, engine::DataProblems& problems);
bool ReadUiLayout(engine::DataReader& reader, UiLayout& out);

}  // namespace quenby
