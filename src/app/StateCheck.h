// The simulated state's fingerprint along a run (engine/SimulationHash.h). A recorded run
// takes one after every whole second of run time and after its last frame; a run that
// plays a recording compares its own wherever the recording holds one, and the first that
// differs is the desync, logged with its time: from there on the run is another game.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace quenby {

namespace engine {
class Engine;
}

class StateCheck {
 public:
  // recorded: the played script's fingerprints by run time (ms). sameRun: the recording was
  // made on this data with this seed, so a desync is an error (else a warning: the run was
  // asked to differ). recording: the run is recorded and takes a fingerprint every second.
  StateCheck(std::map<int64_t, uint64_t> recorded, bool sameRun, bool recording);

  // After every frame, with the frames run so far and the nose where it now is. Returns the
  // fingerprint when the recording takes one (every 60 frames); compares it first where the
  // played recording holds one for this moment.
  std::optional<uint64_t> AfterFrame(int64_t framesRun, engine::Engine& engine,
                                     std::optional<engine::Vec2> nose);
  // After the last frame: the fingerprint of the run's end for the recording, unless the
  // end fell on a whole second and AfterFrame took it.
  std::optional<uint64_t> AtEnd(int64_t framesRun, engine::Engine& engine);
  // A desync the run must fail on: the recording was made on the same data and seed.
  bool Failed() const { return !failure_.empty(); }
  // What that desync was, as logged: "Desync at 3000 ms: ...".
  const std::string& Failure() const { return failure_; }

 private:
  uint64_t Take(int64_t framesRun, engine::Engine& engine);

  std::map<int64_t, uint64_t> recorded_;
  bool sameRun_;
  bool recording_;
  engine::Vec2 nose_;
  engine::Vec2 noseVelocity_;  // world units per second over the last frame
  bool hadNose_ = false;
  bool desynced_ = false;  // only the first difference is reported
  std::string failure_;
};

}  // namespace quenby
