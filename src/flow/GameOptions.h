// What the command line tells the game itself: where its authored data is and whether
// the debug panel shows.
#pragma once

#include <string>

namespace quenby {

struct GameOptions {
  std::string dataDir;      // folder of settings.json, levels.json, ... ("data")
  bool debugPanel = false;  // show the debug panel (level one only, delete save)
};

}  // namespace quenby
