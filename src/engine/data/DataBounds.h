// The widest values a round can use, one limit per kind of number, shared by every reader
// of authored data. A value past its bound is refused at load with its file and place:
// inside them no frame's work, allocation or integer product can run away (a round's
// milliseconds fit 32 bits, a shake's waypoints and a pattern's bullets stay countable,
// nothing drawn is larger than a software renderer can fill). data/plants-and-levels.md
// lists them for designers; each is far beyond what the shipped data uses.
#pragma once

#include <cstddef>

namespace quenby::engine::bounds {

inline constexpr float kSeconds = 3600.0f;    // any duration, delay, lifetime or clip time
inline constexpr int kLevelSeconds = 86400;   // a round's length: x1000 still fits 32 bits
inline constexpr int kBullets = 10000;        // bullets one pattern fires each time
inline constexpr int kCount = 1000;           // directions, arms, bursts, countdown steps
inline constexpr int kPool = 65536;           // bullets warmed up in a pool
inline constexpr float kSpeed = 1000.0f;      // world units per second, and per second^2
inline constexpr float kTurn = 36000.0f;      // degrees per second
inline constexpr float kAngle = 3600.0f;      // degrees
inline constexpr float kWorld = 1000.0f;      // world positions and shake strengths
inline constexpr float kWorldSize = 50.0f;    // sizes and radii drawn in world units
inline constexpr float kPixels = 4096.0f;     // canvas positions and sizes in pixels
inline constexpr float kScale = 100.0f;       // scales and zooms
inline constexpr int kVibrato = 100;          // shake vibrato (waypoints per second)
inline constexpr int kSortingOrder = 100000;  // drawing order, either way

// The longest lists: past these a list is refused whole, before its entries are read (each
// plant is checked against every other; each sound is decoded into memory at start).
inline constexpr size_t kPlantsPerLevel = 32;    // ten anchors; the shipped levels use five
inline constexpr size_t kPatternsPerPlant = 64;  // shot patterns a plant fires in turn
inline constexpr size_t kSoundFiles = 256;       // files of every effect and music together

}  // namespace quenby::engine::bounds
