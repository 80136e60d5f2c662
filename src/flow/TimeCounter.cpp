#include "flow/TimeCounter.h"

namespace quenby {

bool ReadSettings(engine::DataReader& reader, TimeCounter::Settings& out) {
  const size_t before = reader.Problems().All().size();
  reader.Read("countDownTimes", out.countDownTimes);
  reader.RejectUnknownFields();
  return reader.Problems().All().size() == before;
}

}  // namespace quenby
