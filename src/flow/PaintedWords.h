// Whether the words a level paints in pollen read as words on screen: the level's plants,
// spawned and fired the way a round does, on an engine of their own with a stand-in nose
// for the aimed pictures. Every few frames each pair of painted words (or hearts) that are
// both on screen is looked at: if a bullet of one lies among the letters of the other (in
// the other's fan, between its nearest and farthest rows, seen from where it was fired),
// the two cross and neither reads.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemySpawnManager.h"
#include "engine/core/Math.h"
#include "flow/GameLevel.h"

namespace quenby {

struct WordCrossing {
  double seconds = 0.0;                    // into the level's shooting, when the two first cross
  std::string first, second;               // the paint patterns, e.g. "PaintShot_Love"
  size_t firstPlant = 0, secondPlant = 0;  // enemy entries of the level
};

// Every pair of words of one level that cross within `seconds` of shooting (each pair
// once). `nose` is where the stand-in nose waits (world units).
std::vector<WordCrossing> FindWordCrossings(const GameLevel::Settings& level,
                                            const EnemySpawnManager::EnemySettings& settings,
                                            engine::Vec2 nose, double seconds);

}  // namespace quenby
