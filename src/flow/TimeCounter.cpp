/*
 * Reads the countdown's length, a whole number from 0 to kCount, and returns false if the problem
 * list grew meanwhile.
 */
#include "flow/TimeCounter.h"

#include "engine/data/DataBounds.h"

namespace quenby {

bool ReadSettings(engine::DataReader& reader, TimeCounter::Settings& out) {
  const size_t before = reader.Problems().All().size();
  reader.ReadInRange("countDownTimes", out.countDownTimes, 0, engine::bounds::kCount);
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

}  // namespace quenby
