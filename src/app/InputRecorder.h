// --record FILE: writes the input a run received, frame by frame, as an input script, with
// the seed and the data's fingerprint in its header, so `--script FILE` replays the run
// exactly (the script reader takes the seed from the header unless --seed is given).
//
// It also writes, after every second of run time and after the last frame, the fingerprint
// of the simulated state as a comment line, which playing the recording checks:
//
//   # quenby replay
//   # seed 1
//   # data 3f9a0c2b7d114e65
//   0 down 360 900
//   16 move 362.5 880
//   ...
//   983 move 300 700
//   # state 1000 9c1d2e3f4a5b6c7d
//   ...
//   5016 quit
//   # state 5033 0f1e2d3c4b5a6978
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/AdCommand.h"
#include "engine/input/InputEvent.h"

namespace quenby {

class InputRecorder {
 public:
  // Opens (truncates) the file and writes the header; false with `error` set if it cannot.
  bool Open(const std::string& path, uint64_t seed, const std::string& dataHash,
            std::string& error);
  ~InputRecorder();

  // What frame `frame` (0-based) received: pointer, key and app events, and ad commands.
  // Text typed into a field has no script verb and is not recorded.
  void Record(int64_t frame, const std::vector<engine::InputEvent>& input,
              const std::vector<AdCommand>& ads);
  // The simulated state's fingerprint after the first framesRun frames.
  void State(int64_t framesRun, uint64_t hash);
  // The run's last frame was frameCount - 1: a quit there ends the replay on the same frame;
  // endState, when given, is the fingerprint after it. Returns false when some line could
  // not be written.
  bool Finish(int64_t frameCount, std::optional<uint64_t> endState = std::nullopt);

  // The script time of a frame: the earliest whole millisecond due in that frame.
  static int64_t FrameTimeMs(int64_t frame) { return frame * 1000 / 60; }

 private:
  void Line(int64_t frame, const std::string& text);

  std::FILE* file_ = nullptr;
  engine::Vec2 finger_;  // where the last pointer event was: a script's "up" lifts there
  bool ok_ = true;
};

}  // namespace quenby
