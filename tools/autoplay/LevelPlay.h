// Plays one level with the autoplayer: the stationary test on a grid of points, then a
// beam search over short finger moves, each tried on a copy of the round, until the level
// is cleared; when every copy is hit it goes back to a saved point with a wider search,
// and only then takes the continue offer, as a player would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/PathStats.h"
#include "autoplay/Sight.h"
#include "engine/core/Math.h"
#include "player/FingerClearance.h"

namespace quenby::autoplay {

struct LevelPlayOptions {
  std::string dataDir;
  uint64_t seed = 1;
  int jobs = 3;         // copies of the round working at once
  int gridColumns = 7;  // the stationary test's grid over the nose's field
  int gridRows = 12;
  std::string recordingPath;  // where the cleared run's script goes ("": nowhere)
  int maxContinues = 20;
  bool dragAnywhere = false;  // play with the drag control (no stationary test: a still
                              // finger leaves the nose where it is)
  bool progress = false;      // a line on standard error every few seconds of play
};

struct LevelPlayResult {
  int index = 0;  // in levels.json
  std::string name;
  int lengthSeconds = 0;
  bool cleared = false;
  int continues = 0;
  double survivedSeconds = 0.0;  // play with the nose alive, over every attempt
  // The difficulty figure, percent: field below.
  double difficulty = 0.0;
  double field = 0.0;       // mean threatened share of the whole field, percent
  double near = 0.0;        // mean threatened share of the nose's escape room, percent
  double peak = 0.0;        // the 90th percentile of near, percent
  double closeShare = 0.0;  // share of play with pollen within a nose radius, percent
  Sight sight;              // over the cleared run's play
  std::vector<engine::Vec2> standingSurvivors;  // grid points (world) that lived to the clear
  int gridPoints = 0;
  int steps = 0;     // search steps
  int branches = 0;  // copies tried
  int retreats = 0;  // goes back to a saved point
  double wallSeconds = 0.0;
  std::vector<std::string> complaints;  // the game's warnings and errors
  std::string error;                    // the level could not be played at all
};

LevelPlayResult PlayLevel(const LevelPlayOptions& options, int index);

// The stationary test's grid: columns x rows points spread evenly over the field from edge
// to edge, corners included.
std::vector<engine::Vec2> StandingGrid(const NoseField& field, int columns, int rows);

}  // namespace quenby::autoplay
