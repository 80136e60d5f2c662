// How hard the pollen presses at one moment, measured on the bullets in flight as they
// are now, each flying straight on for a look-ahead of half a second.
//
// The difficulty figure is the field's threatened share: of a grid of points over the
// whole field, the share some pollen will pass over within the next half second. That is
// the part of the screen a person cannot be in a moment from now: the less room is left,
// the more there is to read, the further and the more precisely the nose has to go, and
// the less time there is to decide. It grows with the number of bullets, their speed and
// how widely they spread, and it is a property of the level more than of how well it is
// played. Near, the same share of the nose's own escape room (the points it can reach in a
// reaction time), says how close the pollen came to a good player; the planner steers by
// it.
#pragma once

#include <vector>

#include "engine/bullets/BulletPool.h"
#include "engine/core/Math.h"
#include "player/FingerClearance.h"

namespace quenby::autoplay {

class DangerMeter {
 public:
  struct Settings {
    float escapeRadius = 1.2f;  // world units the nose covers in a reaction time (~0.3 s)
    float lookAhead = 0.5f;     // seconds a threatened point stays threatened
    float riskHorizon = 0.8f;   // seconds of closing-in the risk looks at
  };

  // noseRadius: the nose's hit circle; field: where the nose's centre can be.
  DangerMeter(float noseRadius, NoseField field, Settings settings);

  // Takes the bullets in flight; the measures below are of these.
  void Look(const engine::BulletPool& bullets);

  // Edge of the nose at `at` to the edge of the nearest pollen (world units; 99 with none),
  // with every bullet flown straight on for `seconds`.
  float NearestGap(engine::Vec2 at, float seconds = 0.0f) const;
  // 0..1: the threatened share of the escape room around `at`.
  float ThreatenedShare(engine::Vec2 at) const;
  // 0..1: the same over the whole field, on a grid of points (what the nose could meet
  // anywhere, wherever it is).
  float FieldShare() const;
  // 0 and up: pollen closing in on a nose standing at `at`, each weighed by how near it
  // passes and how soon (1 is about one bullet passing within a hair right now).
  float Risk(engine::Vec2 at) const;

 private:
  struct Sweep {  // a bullet's path over the look-ahead
    engine::Vec2 from, by;
    float touch;  // bullet and nose radii together
  };

  float noseRadius_;
  NoseField field_;
  Settings settings_;
  std::vector<engine::BulletPool::Flight> flights_;
  std::vector<engine::Vec2> ring_;    // the escape room's sample points, around the origin
  mutable std::vector<Sweep> near_;   // scratch of ThreatenedShare
  mutable std::vector<bool> marked_;  // scratch of FieldShare
};

}  // namespace quenby::autoplay
