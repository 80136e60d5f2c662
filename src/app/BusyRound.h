// A round of a shipped level played headless by a scripted finger that never stops
// moving, for measuring what a frame of the real game costs (the frame benchmark, the
// allocation test). The game is the real one, built by its composition root from a copy
// of the data folder, changed only where a measurement needs it: the nose's hit circle
// sits far off the field, so no pollen ends the round, and every round lasts an hour.
// The measured level's bullet counts can be multiplied to load the frame further.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "app/App.h"

namespace quenby {

class BusyRound {
 public:
  // Copies dataDir into a fresh temporary folder; nullptr with `error` set when the data
  // cannot be read or the copy written.
  static std::unique_ptr<BusyRound> Create(const std::string& dataDir, std::string& error);
  ~BusyRound();  // removes the temporary folder
  BusyRound(const BusyRound&) = delete;
  BusyRound& operator=(const BusyRound&) = delete;

  size_t LevelCount() const { return levelCount_; }
  // The bullets in flight of `level` about `factor` times (1: as authored): its bullet
  // counts, and every shot pattern's directions and arms, times `factor`.
  bool SetBulletFactor(size_t level, int factor, std::string& error);

  // A run of `level` in which the finger touches the field at kTouchSeconds, starting the
  // round, and then keeps moving for `seconds` more; nullptr when the game cannot start.
  // Without the finger the run stays on the title screen with the level selected.
  std::unique_ptr<App> Start(size_t level, double seconds, bool finger = true);
  // Plays `level` for `seconds` of round time without drawing: the most bullets that were
  // in flight at once.
  size_t PeakBullets(size_t level, double seconds);
  // The level with the most bullets in flight at once over `seconds` of its round (the
  // first of equals), and that count.
  size_t DensestLevel(double seconds, size_t* peak = nullptr);

  // When the finger first touches the title screen, in seconds of run time.
  static constexpr double kTouchSeconds = 0.5;

 private:
  BusyRound() = default;

  std::string folder_;   // the temporary folder
  std::string dataDir_;  // the data copy inside it
  std::string levelsText_;
  std::string shotsText_;
  size_t levelCount_ = 0;
  int runs_ = 0;
};

}  // namespace quenby
