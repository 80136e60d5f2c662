/*
 * Carries out orders on a live round and turns what happens into a report. Branch and Stand place
 * the finger, then run PlayFrame until it returns false or their frames run out; Resume and Write
 * play no frames. These four close with Finish, which records where the nose ended and how
 * threatened it is. Choose plays nothing either: it scores candidate finger moves by forecast and
 * turns a slice of the ranking into Branch orders. finger_ and stats_ carry over from one order to
 * the next, so a forked copy goes on from its parent's values.
 */
#include "autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

#include "autoplay/PositionQuality.h"

namespace quenby::autoplay {

namespace {

// Cuts text that doesn't fit but still ends it with a zero byte; the "%s" keeps percent signs in
// the text literal.
void Say(Report& report, const std::string& text) {
  std::snprintf(report.message, sizeof report.message, "%s", text.c_str());
}

}  // namespace

// The round is held by reference and must outlive this object. Its nose radius and field are read
// once, here, and the meter keeps those values.
Autopilot::Autopilot(Round& round, engine::Vec2 finger, Settings settings)
    : round_(round),
      meter_(round.NoseRadius(), round.Field(), DangerMeter::Settings{}),
      settings_(settings),
      finger_(finger) {}

void Autopilot::Work(const Order& order, Report& report) {
  switch (order.kind) {
    case Order::Kind::Branch:
      Branch(order, report);
      break;
    case Order::Kind::Stand:
      Stand(order, report);
      break;
    case Order::Kind::Resume:
      Resume(report);
      break;
    case Order::Kind::Write:
      Write(order, report);
      break;
    case Order::Kind::Expand:  // the forking copy chooses (Choose); nothing runs here
    case Order::Kind::Exit:
      break;
  }
  // Copied after the work, so the report has the path's totals so far, not just this order's
  // share.
  report.stats = stats_;
}

bool Autopilot::PlayFrame(Report& report) {
  round_.Step();
  // Tested before the nose, so a frame with both a clear and a hit counts as a clear.
  if (round_.GameState() == "GameStateCleared") {
    stats_.clearFrame = round_.Frame();
    report.cleared = true;
    round_.Up();  // the player lets go once the round is won
    return false;
  }
  if (round_.NoseDead()) {
    ++stats_.deaths;
    report.dead = true;
    return false;
  }
  if (round_.GameState() != "GameStateGame") {
    Say(report, "the round left play without a clear or a hit");
    report.failed = true;
    return false;
  }
  // Frames that end the round return above, so they add nothing to the frame count or the figures
  // below.
  ++stats_.roundFrames;
  stats_.sight.Add(round_.SightNow(finger_));
  // The gap and both shares below are measured on the bullets taken here, so this has to follow
  // Step.
  meter_.Look(round_.Bullets());
  const engine::Vec2 nose = round_.Nose();
  const float gap = meter_.NearestGap(nose);
  report.minGap = std::min(report.minGap, gap);
  if (gap < round_.NoseRadius()) ++stats_.closeFrames;
  if (stats_.roundFrames % settings_.sampleEvery == 0) {
    const float share = meter_.ThreatenedShare(nose);
    ++stats_.samples;
    stats_.shareSum += share;
    // A share of exactly 1 would land on index kShareBins, one past the end; the clamp puts it in
    // the last bin.
    const int bin =
        std::clamp(static_cast<int>(share * PathStats::kShareBins), 0, PathStats::kShareBins - 1);
    ++stats_.shareBins[bin];
  }
  if (stats_.roundFrames % settings_.sampleEvery == 0) {
    ++stats_.fieldSamples;
    stats_.fieldSum += meter_.FieldShare();
  }
  return true;
}

void Autopilot::Finish(Report& report) {
  report.frame = round_.Frame();
  const engine::Vec2 nose = round_.Nose();
  report.noseX = nose.x;
  report.noseY = nose.y;
  report.fingerX = static_cast<int32_t>(finger_.x);
  report.fingerY = static_cast<int32_t>(finger_.y);
  const PlayerMove::Steering steering = round_.Steering();
  report.targetX = steering.target.x;
  report.targetY = steering.target.y;
  // Looks again because PlayFrame returns before its own Look on a clear or a hit, and Resume
  // plays no frame at all.
  meter_.Look(round_.Bullets());
  report.share = meter_.ThreatenedShare(nose);
  report.risk = meter_.Risk(nose);
}

engine::Vec2 Autopilot::StepFinger(engine::Vec2 from, engine::Vec2 to) const {
  const engine::Vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Also catches a zero length, which would otherwise divide by zero below. With a 28 px step,
  // going from (100, 200) to (200, 200) gives (128, 200).
  if (length <= settings_.fingerStepPx) return to;
  // Whole pixels, as a script line has them.
  return {std::round(from.x + d.x / length * settings_.fingerStepPx),
          std::round(from.y + d.y / length * settings_.fingerStepPx)};
}

double Autopilot::Forecast(engine::Vec2 target, int frames) const {
  const PlayerMove::Settings& move = round_.MoveSettings();
  // Steering, finger and nose are local copies, so trying out a move leaves the round as it was.
  PlayerMove::Steering steering = round_.Steering();
  const std::vector<NoseField> widgets = round_.WidgetBoxes();
  engine::Vec2 finger = finger_;
  engine::Vec2 nose = round_.Nose();
  float minGap = 99.0f;
  for (int f = 1; f <= frames; ++f) {
    finger = StepFinger(finger, target);
    nose = PlayerMove::Step(move, steering, nose, round_.CanvasToWorld(finger), widgets);
    // Frame f lies f/60 s ahead, so at f = 30 the bullets are flown on by half a second. The
    // flights come from the last Look, which Choose does before it forecasts.
    minGap = std::min(minGap, meter_.NearestGap(nose, static_cast<float>(f) / 60.0f));
  }
  return PositionQuality(minGap, meter_.ThreatenedShare(nose), meter_.Risk(nose), nose,
                         round_.Field());
}

std::vector<Order> Autopilot::Choose(const Order& expand) {
  meter_.Look(round_.Bullets());
  std::vector<std::pair<double, int>> ranked;
  for (int m = 0; m < std::min(expand.moves, Order::kMaxMoves); ++m) {
    const engine::Vec2 target{static_cast<float>(expand.move[m][0]),
                              static_cast<float>(expand.move[m][1])};
    // Judged eight frames beyond the branch's own length, so a move that leads into trouble just
    // after its end scores lower.
    ranked.push_back({Forecast(target, expand.frames + 8), m});
  }
  // Equal scores keep their move order. An expansion may arrive in several pieces, each ranked
  // afresh, and their slices fit together only if the ranking comes out the same.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Order> births;
  for (int k = 0; k < expand.count; ++k) {
    // With skip 3 and count 2, ranks 3 and 4 go to ids child and child + 1.
    const size_t rank = static_cast<size_t>(expand.skip + k);
    Order branch;
    branch.kind = Order::Kind::Branch;
    branch.child = expand.child + static_cast<uint32_t>(k);
    branch.frames = expand.frames;
    if (rank < ranked.size()) {
      branch.fingerX = expand.move[ranked[rank].second][0];
      branch.fingerY = expand.move[ranked[rank].second][1];
    } else {
      // More asked than there are moves: the extra copies hold still.
      branch.fingerX = static_cast<int32_t>(finger_.x);
      branch.fingerY = static_cast<int32_t>(finger_.y);
    }
    births.push_back(branch);
  }
  return births;
}

void Autopilot::Branch(const Order& order, Report& report) {
  const engine::Vec2 target{static_cast<float>(order.fingerX), static_cast<float>(order.fingerY)};
  // PlayFrame only lowers this, so it must start high; it stays 99 if the first frame already ends
  // the round.
  report.minGap = 99.0f;
  for (int f = 0; f < order.frames; ++f) {
    const engine::Vec2 next = StepFinger(finger_, target);
    // Once the finger is at the target, no more moves are sent and the remaining frames just play
    // on.
    if (next.x != finger_.x || next.y != finger_.y) {
      finger_ = next;
      round_.Move(finger_);
    }
    if (!PlayFrame(report)) break;
  }
  Finish(report);
}

void Autopilot::Stand(const Order& order, Report& report) {
  // Set in one go, without StepFinger's limit on how far the finger moves in a frame.
  finger_ = {static_cast<float>(order.fingerX), static_cast<float>(order.fingerY)};
  round_.Move(finger_);
  report.minGap = 99.0f;
  // A round runs out on its own: the longest level plus the continue's worth of margin.
  const int limit = 60 * 60 * 10;
  for (int f = 0; f < limit && PlayFrame(report); ++f) {
  }
  Finish(report);
}

void Autopilot::Resume(Report& report) {
  std::string error;
  if (const std::optional<engine::Vec2> finger = round_.TakeContinue(error)) {
    // The finger is now where the continue put it; later steps must start from there, not from
    // where it was at the hit.
    finger_ = *finger;
    ++stats_.continues;
  } else {
    Say(report, error);
    report.failed = true;
  }
  Finish(report);
}

void Autopilot::Write(const Order& order, Report& report) {
  std::ofstream out(order.path, std::ios::binary | std::ios::trunc);
  out << header_ << round_.ScriptLines();
  // A round at 95000 ms with the default tail ends its recording with "98000 quit".
  const int64_t end = round_.NowMs() + settings_.tailMs;
  out << end << " quit\n";
  // Closed before the test, so that a failure to flush the last buffered bytes is reported too.
  out.close();
  if (!out) {
    Say(report, std::string("cannot write ") + order.path);
    report.failed = true;
  }
  Finish(report);
}

}  // namespace quenby::autoplay
