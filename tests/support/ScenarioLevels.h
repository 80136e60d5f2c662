// Small levels for scripted rounds, written as levels.json entries, and the finger moves
// that play them: a quiet level always cleared, a deadly one whose plant kills a nose held
// on its muzzle as soon as it fires.
#pragma once

#include <sstream>
#include <string>

namespace quenby::testing {

// Where the plant of the test levels stands (slot Position6, its muzzle 0.78 above its
// base at y 2.65: canvas y 297) and where bullets leave it. A finger held at kOnPlantX/Y
// keeps the nose (1.65 units above the finger) on the muzzle.
constexpr int kNoseRestX = 360, kNoseRestY = 1020;
constexpr int kOnPlantX = 360, kOnPlantY = 462;

// A short level that fires nothing: a round of it always ends in a clear after 2.1 s.
inline constexpr const char* kQuietLevel =
    R"({ "levelName": "Sprout", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] })";
// A long level whose plant rings the muzzle with pollen: a nose held there dies as soon
// as the plant starts shooting.
inline constexpr const char* kDeadlyLevel =
    R"({ "levelName": "Burst", "levelSecoundLength": 30, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 24, "afterDelay": 0.5 } ] } ] })";

// Touches the resting nose (a round starts) and then holds the finger on the muzzle.
inline std::string TouchAndHoldOnPlant(int at) {
  std::ostringstream s;
  s << at << " down " << kNoseRestX << " " << kNoseRestY << "\n";
  for (int i = 1; i <= 6; ++i) {
    const int y = kNoseRestY + (kOnPlantY - kNoseRestY) * i / 6;
    s << at + 16 * i << " move " << kOnPlantX << " " << y << "\n";
  }
  return s.str();
}

}  // namespace quenby::testing
