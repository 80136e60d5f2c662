/*
 * Screens out the extra forms strtod accepts, then converts and checks the result, with one
 * template serving both double and float.
 */
#include "app/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace quenby {

namespace {

// The forms strtod takes that a plain decimal number never has.
bool PlainDecimalStart(const std::string& text) {
  if (text.empty()) return false;
  const char first = text.front();
  // "-inf" passes this test and is refused later as not finite.
  if (first != '-' && first != '.' && (first < '0' || first > '9')) return false;
  return text.find_first_of("xX") == std::string::npos;
}

template <typename T, typename Parse>
bool ParseWith(const std::string& text, T& out, Parse parse) {
  if (!PlainDecimalStart(text)) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  const T value = parse(text.c_str(), &end);
  // The end test refuses "1.5x"; out stays untouched on failure.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseFiniteNumber(const std::string& text, double& out) {
  return ParseWith(text, out, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool ParseFiniteNumber(const std::string& text, float& out) {
  return ParseWith(text, out, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace quenby
