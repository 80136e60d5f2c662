// How well the nose was kept in sight over some frames of play: how many there were, in
// how many the fingertip was within 100 canvas px of the nose's drawn edge (where the
// finger would hide some of it), and in how many a widget was drawn over the nose.
#pragma once

#include <cstdint>

namespace quenby::autoplay {

struct Sight {
  int64_t frames = 0;
  int64_t fingerNear = 0;
  int64_t covered = 0;

  void Add(const Sight& other) {
    frames += other.frames;
    fingerNear += other.fingerNear;
    covered += other.covered;
  }
  double FingerNearPercent() const {
    return frames > 0 ? 100.0 * static_cast<double>(fingerNear) / static_cast<double>(frames) : 0.0;
  }
};

}  // namespace quenby::autoplay
