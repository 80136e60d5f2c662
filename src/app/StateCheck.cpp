/*
 * Fingerprints the simulated state as a run goes on and compares it with those of a played
 * recording. AfterFrame must be called for each frame in order, because it derives the nose's
 * velocity from the previous call; AtEnd then covers a run that stops between whole seconds. Both
 * go through Take, which hashes, compares and reports.
 */
#include "app/StateCheck.h"

#include <fmt/format.h>

#include "app/InputRecorder.h"
#include "engine/Engine.h"
#include "engine/SimulationHash.h"

namespace quenby {

namespace {

constexpr int64_t kFramesPerSecond = 60;

}  // namespace

StateCheck::StateCheck(std::map<int64_t, uint64_t> recorded, bool sameRun, bool recording)
    : recorded_(std::move(recorded)), sameRun_(sameRun), recording_(recording) {}

uint64_t StateCheck::Take(int64_t framesRun, engine::Engine& engine) {
  const uint64_t hash = engine::SimulationHash(engine, nose_, noseVelocity_);
  const int64_t timeMs = InputRecorder::FrameTimeMs(framesRun);
  const auto recorded = recorded_.find(timeMs);
  // A moment without a recorded state passes, and after the first difference later ones are no
  // longer reported. The hash is returned in either case, so recording carries on.
  if (desynced_ || recorded == recorded_.end() || recorded->second == hash) return hash;
  desynced_ = true;
  const std::string what = fmt::format(
      "the simulated state (clock, random draws, bullets, nose) is {:016x}, the recording's "
      "{:016x}",
      hash, recorded->second);
  if (sameRun_) {
    failure_ = fmt::format("Desync at {} ms: {}", timeMs, what);
    engine.log.Error("Desync at {0} ms: {1}", timeMs, what);
  } else {
    engine.log.Warning("Desync at {0} ms: {1}; the data or the seed is not the recording's", timeMs,
                       what);
  }
  return hash;
}

std::optional<uint64_t> StateCheck::AfterFrame(int64_t framesRun, engine::Engine& engine,
                                               std::optional<engine::Vec2> nose) {
  const engine::Vec2 now = nose.value_or(engine::Vec2{});
  // Velocity needs a nose in both this frame and the last. Otherwise it is zero, since a missing
  // nose is stored as the default position and would look like a huge jump.
  noseVelocity_ = hadNose_ && nose ? engine::Vec2{(now.x - nose_.x) / float(engine::kFrameSeconds),
                                                  (now.y - nose_.y) / float(engine::kFrameSeconds)}
                                   : engine::Vec2{};
  nose_ = now;
  hadNose_ = nose.has_value();
  const bool wholeSecond = framesRun % kFramesPerSecond == 0;
  if (recording_ && wholeSecond) return Take(framesRun, engine);
  // Catches recorded moments off the whole second, such as an end after 302 frames at 5033 ms. The
  // hash is only compared here, not returned.
  if (recorded_.contains(InputRecorder::FrameTimeMs(framesRun))) Take(framesRun, engine);
  return std::nullopt;
}

std::optional<uint64_t> StateCheck::AtEnd(int64_t framesRun, engine::Engine& engine) {
  if (!recording_ || framesRun % kFramesPerSecond == 0) return std::nullopt;
  return Take(framesRun, engine);
}

}  // namespace quenby
