// What a finger path has met so far, carried along by every copy of the round that plays
// it and handed to the coordinator in each report (a plain record, sent as it is).
#pragma once

#include <cstdint>

#include "autoplay/Sight.h"

namespace quenby::autoplay {

struct PathStats {
  static constexpr int kShareBins = 20;  // the threatened share in steps of 5 %

  int64_t roundFrames = 0;             // frames of play with the nose alive, over every attempt
  int64_t closeFrames = 0;             // of those, frames with pollen within two nose radii
  int64_t samples = 0;                 // crowding samples taken
  double shareSum = 0.0;               // their threatened shares summed (0..1 each)
  int32_t shareBins[kShareBins] = {};  // how many samples fell in each 5 % step
  int64_t fieldSamples = 0;            // whole-field samples taken
  double fieldSum = 0.0;               // their threatened shares summed (0..1 each)
  int32_t deaths = 0;
  int32_t continues = 0;    // rounds resumed through a watched video
  int64_t clearFrame = -1;  // run frame of the clear, -1 before
  Sight sight;              // over roundFrames
};

}  // namespace quenby::autoplay
