// The authored look of one particle emitter, read from data (e.g. the nose's trail, the
// cleared-screen confetti). Lengths are world units and times seconds; an emitter drawn
// on a UI canvas maps 1 world unit to 100 canvas px, so one effect can serve both.
//
//   { "texture": "art/particle_puff.png", "duration": 1, "looping": true,
//     "rate": 40, "bursts": [ { "time": 0, "count": 12 } ],
//     "lifetime": [0.4, 0.8], "startSpeed": [0.5, 1.5],
//     "shape": { "kind": "cone", "direction": 270, "angle": 25, "radius": 0.05 },
//     "gravity": [0, -1], "drag": 0.5, "startSize": [0.15, 0.25], "endSize": 0.05,
//     "startColor": "#ffffffff", "endColor": "#ffffff00",
//     "startRotation": [0, 360], "angularVelocity": [-90, 90],
//     "worldSpace": true, "maxParticles": 200, "sortingOrder": 5 }
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataReader.h"

namespace quenby::engine {

enum class EmitterShape {
  Cone,    // inside `angle` degrees either side of `direction`
  Circle,  // outward in every direction from a circle of `radius`
};

struct ParticleBurst {
  float time = 0.0f;  // s after the start of each cycle
  int count = 0;
};

struct ParticleSettings {
  std::string texture;    // data-relative path; empty draws solid squares
  float duration = 1.0f;  // s, one emission cycle
  bool looping = true;    // false: emitting stops after one cycle
  float rate = 0.0f;      // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  Vec2 lifetime{1.0f, 1.0f};    // s, [min, max]
  Vec2 startSpeed{1.0f, 1.0f};  // world units per s, [min, max]
  EmitterShape shape = EmitterShape::Cone;
  float direction = 90.0f;     // degrees, 0 = +x, counter-clockwise (cone)
  float angle = 0.0f;          // degrees either side of direction (cone)
  float radius = 0.0f;         // world units: spawn disc (cone) or circle (circle)
  Vec2 gravity{0.0f, 0.0f};    // world units per s^2
  float drag = 0.0f;           // per s: speed lost per second as a fraction
  Vec2 startSize{0.1f, 0.1f};  // world units, [min, max]
  float endSize = 0.1f;        // world units at the end of the life
  Color startColor = Color::White();
  Color endColor = Color::White();
  Vec2 startRotation{0.0f, 0.0f};    // degrees, [min, max]
  Vec2 angularVelocity{0.0f, 0.0f};  // degrees per s, [min, max]
  bool worldSpace = true;            // true: particles stay where they were born (a trail)
  int maxParticles = 100;            // pool size; a particle that does not fit is not born
  int sortingOrder = 0;              // among the world's sprites
};

// Reads every field by its name above (bursts, startRotation and angularVelocity may be
// left out), checks ranges and rejects unknown fields. False when a problem was added.
bool ReadParticleSettings(DataReader& reader, ParticleSettings& out);

}  // namespace quenby::engine
