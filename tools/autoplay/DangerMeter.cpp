/*
 * Measures how threatened a place is by bullets flying in straight lines. Look copies the flights,
 * and the measures then work on that copy until the next Look, so it must be called again after
 * the bullets move. The two shares test sample points against the segment each bullet sweeps over
 * the look-ahead, using SegmentDistance: ThreatenedShare on rings around a point, FieldShare on a
 * fixed grid. NearestGap and Risk go by distances to the bullets themselves. The shares reuse
 * mutable scratch vectors, so these const methods must not run at once on one meter from several
 * threads.
 */
#include "autoplay/DangerMeter.h"

#include <algorithm>
#include <cmath>

namespace quenby::autoplay {

namespace {

constexpr float kPad = 0.03f;  // a hair more than touching counts as touching

// Distance from p to the segment from a to a + d.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 d) {
  const engine::Vec2 ap = p - a;
  const float dd = d.x * d.x + d.y * d.y;
  // How far along the segment the nearest point lies, held to its ends; a bullet at rest has no
  // length and counts as a point. For a = (0, 0), d = (2, 0), p = (3, 1), t is 1.5, cut to 1, and
  // the distance is about 1.41.
  const float t = dd > 0.0f ? std::clamp((ap.x * d.x + ap.y * d.y) / dd, 0.0f, 1.0f) : 0.0f;
  const engine::Vec2 q = ap - d * t;
  return std::sqrt(q.x * q.x + q.y * q.y);
}

}  // namespace

DangerMeter::DangerMeter(float noseRadius, NoseField field, Settings settings)
    : noseRadius_(noseRadius), field_(field), settings_(settings) {
  // The centre and three rings, about evenly spread over the disk.
  ring_.push_back({0.0f, 0.0f});
  // With the centre that makes 37 points, so one blocked point adds about 0.027 to the share. An
  // escape radius of 1.2 puts the rings at 0.4, 0.8 and 1.2.
  const int counts[] = {8, 12, 16};
  for (int k = 0; k < 3; ++k) {
    const float r = settings_.escapeRadius * static_cast<float>(k + 1) / 3.0f;
    for (int i = 0; i < counts[k]; ++i) {
      // The 0.5 * k turns the middle ring by half its spacing, 15 degrees.
      const float a = 6.2831853f * (static_cast<float>(i) + 0.5f * static_cast<float>(k)) /
                      static_cast<float>(counts[k]);
      ring_.push_back({r * std::cos(a), r * std::sin(a)});
    }
  }
}

void DangerMeter::Look(const engine::BulletPool& bullets) {
  flights_.clear();
  bullets.ForEachFlight([this](const engine::BulletPool::Flight& f) { flights_.push_back(f); });
}

float DangerMeter::NearestGap(engine::Vec2 at, float seconds) const {
  float best = 99.0f;
  for (const auto& f : flights_) {
    const engine::Vec2 d = f.position + f.velocity * seconds - at;
    // Negative when the two circles overlap. Centres 0.5 apart with radii 0.1 and 0.2 leave a gap
    // of 0.2.
    best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y) - f.radius - noseRadius_);
  }
  return best;
}

float DangerMeter::ThreatenedShare(engine::Vec2 at) const {
  const float reach = settings_.escapeRadius + noseRadius_ + kPad;
  int blocked = 0;
  // Only pollen that can reach the disk within the look-ahead matters.
  near_.clear();
  for (const auto& f : flights_) {
    const engine::Vec2 by = f.velocity * settings_.lookAhead;
    const float travel = std::sqrt(by.x * by.x + by.y * by.y);
    const engine::Vec2 d = f.position - at;
    // Saves work without changing the result. With an escape radius of 1.2, nose 0.2, bullet 0.1
    // and a travel of 2, anything beyond 1.43 + 0.1 + 2 = 3.53 can't touch a sample point.
    if (std::sqrt(d.x * d.x + d.y * d.y) > reach + f.radius + travel) continue;
    near_.push_back({f.position, by, f.radius + noseRadius_ + kPad});
  }
  for (const engine::Vec2 offset : ring_) {
    const engine::Vec2 p = at + offset;
    if (!field_.Contains(p)) {
      ++blocked;  // the field's edge takes escape room as surely as pollen does
      continue;
    }
    for (const Sweep& s : near_) {
      if (SegmentDistance(p, s.from, s.by) < s.touch) {
        ++blocked;
        // A point counts once, however many bullets cross it.
        break;
      }
    }
  }
  return static_cast<float>(blocked) / static_cast<float>(ring_.size());
}

float DangerMeter::FieldShare() const {
  constexpr int kColumns = 9, kRows = 16;
  marked_.assign(kColumns * kRows, false);
  const engine::Vec2 low = field_.min;
  // Points sit on both edges, so 9 columns make 8 steps; the field needs some width and height, as
  // the steps are divisors below.
  const float stepX = (field_.max.x - low.x) / (kColumns - 1);
  const float stepY = (field_.max.y - low.y) / (kRows - 1);
  int threatened = 0;
  for (const auto& f : flights_) {
    const engine::Vec2 by = f.velocity * settings_.lookAhead;
    const float touch = f.radius + noseRadius_ + kPad;
    // Only the grid points inside the sweep's box can be on it.
    const float x0 = std::min(f.position.x, f.position.x + by.x) - touch;
    const float x1 = std::max(f.position.x, f.position.x + by.x) + touch;
    const float y0 = std::min(f.position.y, f.position.y + by.y) - touch;
    const float y1 = std::max(f.position.y, f.position.y + by.y) + touch;
    // Rounds inwards to the grid points within the box. With a step of 0.5, a box from 0.7 to 1.4
    // gives ceil(1.4) = 2 and floor(2.8) = 2, so just column 2; a box between points or off the
    // grid leaves an empty range.
    const int i0 = std::max(0, static_cast<int>(std::ceil((x0 - low.x) / stepX)));
    const int i1 = std::min(kColumns - 1, static_cast<int>(std::floor((x1 - low.x) / stepX)));
    const int j0 = std::max(0, static_cast<int>(std::ceil((y0 - low.y) / stepY)));
    const int j1 = std::min(kRows - 1, static_cast<int>(std::floor((y1 - low.y) / stepY)));
    for (int j = j0; j <= j1; ++j) {
      for (int i = i0; i <= i1; ++i) {
        const size_t k = static_cast<size_t>(j * kColumns + i);
        // Already counted for an earlier bullet, so the distance test can be skipped.
        if (marked_[k]) continue;
        const engine::Vec2 p{low.x + stepX * i, low.y + stepY * j};
        if (SegmentDistance(p, f.position, by) < touch) {
          marked_[k] = true;
          ++threatened;
        }
      }
    }
  }
  return static_cast<float>(threatened) / static_cast<float>(kColumns * kRows);
}

float DangerMeter::Risk(engine::Vec2 at) const {
  float risk = 0.0f;
  for (const auto& f : flights_) {
    const engine::Vec2 rel = f.position - at;
    const engine::Vec2 v = f.velocity;
    const float vv = v.x * v.x + v.y * v.y;
    // Time of closest approach. A bullet flying away gives a negative time, cut to 0, so it is
    // weighed by its present distance.
    const float tca =
        vv > 0.0f ? std::clamp(-(rel.x * v.x + rel.y * v.y) / vv, 0.0f, settings_.riskHorizon)
                  : 0.0f;
    const engine::Vec2 closest = rel + v * tca;
    // An overlap counts as a miss of 0, which keeps one bullet's weight at 1 or less.
    const float miss = std::max(
        0.0f, std::sqrt(closest.x * closest.x + closest.y * closest.y) - f.radius - noseRadius_);
    // Little is lost by this cut: at 0.6 the first factor is already down to exp(-4), about 0.018.
    if (miss > 0.6f) continue;
    // A direct hit due in 0.5 s adds exp(-1.25), about 0.29. The sum has no upper bound, as each
    // close bullet adds its own part.
    risk += std::exp(-miss / 0.15f) * std::exp(-tca / 0.4f);
  }
  return risk;
}

}  // namespace quenby::autoplay
