/*
 * Reads the countdown's length, where 0 is allowed, and succeeds only if this read added no
 * problem.
 */
#include "flow/TimeCounter.h"

#include "engine/data/DataBounds.h"

namespace quenby {

bool ReadSettings(engine::DataReader& reader, TimeCounter::Settings& out) {
  const size_t before = reader.Problems().Count();
  reader.ReadInRange("countDownTimes", out.countDownTimes, 0, engine::bounds::kCount);
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

}  // namespace quenby
