// The continue countdown's authored length.
#pragma once

#include <cstdint>

#include "engine/data/DataReader.h"

namespace quenby {

class TimeCounter {
 public:
  struct Settings {
    int32_t countDownTimes = 0;  // whole seconds the countdown runs, e.g. 10
  };
};

// Reads {"countDownTimes": 10}; unknown fields are problems.
bool ReadSettings(engine::DataReader& reader, TimeCounter::Settings& out);

}  // namespace quenby
