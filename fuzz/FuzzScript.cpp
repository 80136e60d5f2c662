// The --script reader: any bytes are refused line by line or parsed in time order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const quenby::ScriptParseResult result = quenby::ParseScript(text, "fuzz.txt");
  int64_t last = 0;
  for (const quenby::ScriptEvent& event : result.script.events) {
    if (event.timeMs < last) std::abort();  // events must come out in time order
    last = event.timeMs;
  }
  return 0;
}
