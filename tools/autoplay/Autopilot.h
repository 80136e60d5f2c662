// What a copy of the round does with an order: move the finger for a few frames and say
// how it went, hold the finger still until the round ends, take the continue offer after
// a death, or write its run as a recording. One lives in every copy (each has its own, copied
// with the round), and it keeps the path's running figures.
#pragma once

#include <string>
#include <vector>

#include "autoplay/DangerMeter.h"
#include "autoplay/Order.h"
#include "autoplay/Report.h"
#include "autoplay/Round.h"

namespace quenby::autoplay {

class Autopilot {
 public:
  struct Settings {
    float fingerStepPx = 28.0f;  // the finger's fastest move a frame (about 17 units/s)
    int sampleEvery = 6;         // frames between crowding samples
    int tailMs = 3000;           // the recording goes on this long after the clear
  };

  // The round must be in play (game state "GameStateGame") with the finger down at
  // `finger` (canvas px).
  Autopilot(Round& round, engine::Vec2 finger, Settings settings);

  // The first lines of a written recording (comments).
  void SetRecordingHeader(std::string header) { header_ = std::move(header); }

  // Carries out an order on this copy of the round.
  void Work(const Order& order, Report& report);
  // An expansion's new nodes: its moves ranked by a forecast (bullets flying straight on,
  // the nose following the finger), the ranks [skip, skip + count) made Branch orders.
  std::vector<Order> Choose(const Order& expand);

  const PathStats& Stats() const { return stats_; }
  engine::Vec2 Finger() const { return finger_; }

 private:
  void Branch(const Order& order, Report& report);
  void Stand(const Order& order, Report& report);
  void Resume(Report& report);
  void Write(const Order& order, Report& report);
  // One frame of play; false once the round is over for this path (hit or cleared).
  bool PlayFrame(Report& report);
  void Finish(Report& report);
  // The forecast quality of moving the finger to `target` for `frames` frames.
  double Forecast(engine::Vec2 target, int frames) const;
  engine::Vec2 StepFinger(engine::Vec2 from, engine::Vec2 to) const;

  Round& round_;
  DangerMeter meter_;
  Settings settings_;
  engine::Vec2 finger_;
  PathStats stats_;
  std::string header_;
};

}  // namespace quenby::autoplay
