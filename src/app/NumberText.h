// Decimal numbers typed on the command line or in a script, read strictly: the whole text
// is one finite number, with no leading space, plus sign or hexadecimal form, and a value
// beyond the type's range is refused rather than rounded to infinity or zero.
//
// std::from_chars would say the same, but not every standard library this game is built
// with has it for floating point.
#pragma once

#include <string>

namespace quenby {

// True with `out` set when all of `text` is a finite number of that type.
bool ParseFiniteNumber(const std::string& text, double& out);
bool ParseFiniteNumber(const std::string& text, float& out);

}  // namespace quenby
