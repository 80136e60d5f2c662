// Range checks for the player's authored numbers: a value that reads but makes no sense
// (a zero-length endless blink, a negative shake) is a problem naming its field, and a
// value that did not read is reported once, by the reader, not again here.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/DataReader.h"

namespace quenby {

// Reads field and requires it to be at least min (above min when exclusive).
template <typename T>
bool ReadAtLeast(engine::DataReader& reader, std::string_view field, T& out, T min, bool exclusive,
                 std::string_view unit) {
  if (!reader.Read(field, out)) return false;
  if (exclusive ? out > min : out >= min) return true;
  reader.FieldProblem(field, std::string("must be ") + (exclusive ? "more than " : "at least ") +
                                 std::to_string(min) + " " + std::string(unit) + ", found " +
                                 std::to_string(out));
  return false;
}

}  // namespace quenby
