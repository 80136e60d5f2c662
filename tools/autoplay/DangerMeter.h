// How hard the pollen presses on the nose at one moment, measured on the bullets in flight
// as they are now, each flying straight on. The planner ranks its copies of the round by
// it, and the difficulty figure averages it over a cleared round.
//
// The figure is the threatened share of the nose's escape room: of the points the nose
// could reach in a human's reaction time (a disk around it, kept inside the field; the
// field's edge takes room too), the share that some pollen will pass over within the next
// half second. A person needs somewhere to go: the fewer free places within reach, and the
// sooner they close, the more precise and the faster the next move has to be. It grows
// with how many bullets come near, how fast they are, and how close aimed ones follow the
// nose, and it does not grow with bullets far away that a person can ignore.
#pragma once

#include <vector>

#include "engine/bullets/BulletPool.h"
#include "engine/core/Math.h"

namespace quenby::autoplay {

class DangerMeter {
 public:
  struct Settings {
    float escapeRadius = 1.2f;  // world units the nose covers in a reaction time (~0.3 s)
    float lookAhead = 0.5f;     // seconds a threatened point stays threatened
    float riskHorizon = 0.8f;   // seconds of closing-in the risk looks at
  };

  // noseRadius: the nose's hit circle; fieldHalfSize: the nose's bounds around the origin.
  DangerMeter(float noseRadius, engine::Vec2 fieldHalfSize, Settings settings);

  // Takes the bullets in flight; the measures below are of these.
  void Look(const engine::BulletPool& bullets);

  // Edge of the nose at `at` to the edge of the nearest pollen (world units; 99 with none),
  // with every bullet flown straight on for `seconds`.
  float NearestGap(engine::Vec2 at, float seconds = 0.0f) const;
  // 0..1: the threatened share of the escape room around `at`.
  float ThreatenedShare(engine::Vec2 at) const;
  // 0 and up: pollen closing in on a nose standing at `at`, each weighed by how near it
  // passes and how soon (1 is about one bullet passing within a hair right now).
  float Risk(engine::Vec2 at) const;

 private:
  struct Sweep {  // a bullet's path over the look-ahead
    engine::Vec2 from, by;
    float touch;  // bullet and nose radii together
  };

  float noseRadius_;
  engine::Vec2 half_;
  Settings settings_;
  std::vector<engine::BulletPool::Flight> flights_;
  std::vector<engine::Vec2> ring_;   // the escape room's sample points, around the origin
  mutable std::vector<Sweep> near_;  // scratch of ThreatenedShare
};

}  // namespace quenby::autoplay
