// Small WAV files made in memory for the readers' tests: a header as a writer would put
// it, and silence for the samples.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace quenby::testing {

struct WavShape {
  uint16_t format = 1;  // 1 PCM, 3 float
  uint16_t channels = 1;
  uint32_t rate = 48000;
  uint16_t bits = 16;
  uint32_t frames = 480;
  uint32_t extraFmtBytes = 0;  // a longer format chunk (an extensible header's size)
  bool dataChunk = true;
  size_t cutBytes = 0;  // bytes missing from the end (a file cut short)
};

inline std::string WavBytes(const WavShape& w) {
  std::string out;
  auto u16 = [&](uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  const uint32_t block = w.channels * w.bits / 8u;
  const uint32_t dataBytes = w.frames * block;
  out += "RIFF";
  u32(4 + 8 + 16 + w.extraFmtBytes + (w.dataChunk ? 8 + dataBytes : 0));
  out += "WAVEfmt ";
  u32(16 + w.extraFmtBytes);
  u16(w.format);
  u16(w.channels);
  u32(w.rate);
  u32(w.rate * block);
  u16(block);
  u16(w.bits);
  out += std::string(w.extraFmtBytes, '\0');
  if (w.dataChunk) {
    out += "data";
    u32(dataBytes);
    out += std::string(dataBytes, '\0');
  }
  out.resize(out.size() - std::min(w.cutBytes, out.size()));
  return out;
}

}  // namespace quenby::testing
