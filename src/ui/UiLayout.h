// The authored layout and looks of the game's views (data/ui.json): one widget tree per
// view with the canvas order of each, the particle looks used on the canvas, the
// typewriter timelines of the title (a tagline that types itself out), and how much the
// player's calm screen softens the shakes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/DataReader.h"
#include "engine/fx/ParticleSettings.h"
#include "ui/UiWidgetDesc.h"

namespace quenby {

// One view's part of the authored layout: its canvas order and its widget trees.
struct UiViewLayout {
  int sortingOrder = 0;  // a canvas with a higher order draws on top and takes touches first
  std::vector<UiWidgetDesc> widgets;
};

struct UiLayout {
  // A timeline with one typewriter clip that types out a label of the title view.
  struct Typewriter {
    std::string target;         // name of a label node of any view
    float delaySeconds = 0;     // from the start of the game to the clip's start
    float durationSeconds = 0;  // the clip's length
  };

  std::string file;  // where it was read from, for messages
  UiViewLayout gameView;
  UiViewLayout settingsView;
  UiViewLayout titleView;
  UiViewLayout debugView;
  std::map<std::string, engine::ParticleSettings> particles;
  std::vector<Typewriter> typewriters;
  // Share of a camera shake's strength while the player's calm screen is on (0..0.25).
  float calmShakeScale = 0.25f;
};

// Reads dataDir/ui.json and checks that every widget a view needs exists with the right
// kind; every problem names the file, the place and what is wrong.
bool LoadUiLayout(const std::string& dataDir, UiLayout& out, engine::DataProblems& problems);
bool ReadUiLayout(engine::DataReader& reader, UiLayout& out);

// The first widget of that name in a tree, depth first, or nullptr.
const UiWidgetDesc* FindWidget(const std::vector<UiWidgetDesc>& widgets, const std::string& name);

}  // namespace quenby
