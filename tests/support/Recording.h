// What SDL's disk audio driver wrote: raw 16-bit samples in the machine's order, the
// channels interleaved.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace quenby::testing {

inline std::vector<int16_t> ReadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<int16_t> out;
  char bytes[2];
  while (in.read(bytes, 2)) {
    int16_t sample = 0;
    std::memcpy(&sample, bytes, 2);
    out.push_back(sample);
  }
  return out;
}

}  // namespace quenby::testing
