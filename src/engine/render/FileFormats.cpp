#include "engine/render/FileFormats.h"

#include <cstdint>

namespace quenby::engine {

namespace {

uint32_t Be32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

uint16_t Be16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) << 8 |
                               static_cast<unsigned char>(b[at + 1]));
}

}  // namespace

namespace {

// The table directory at `start` (0 for a single font; a collection's fonts each have one),
// whose tables lie anywhere in the file.
std::string DirectoryProblem(const std::string& bytes, size_t start) {
  if (start > bytes.size() || bytes.size() - start < 12) return "the font is cut short";
  const uint32_t tag = Be32(bytes, start);
  // TrueType outlines (1.0 or "true") or CFF outlines ("OTTO").
  if (tag != 0x00010000u && tag != 0x74727565u && tag != 0x4F54544Fu) {
    return "not a TrueType or OpenType font";
  }
  const uint16_t tables = Be16(bytes, start + 4);
  if (tables == 0) return "the font has no tables";
  if (bytes.size() - start < 12 + static_cast<size_t>(tables) * 16) return "the font is cut short";
  for (uint16_t i = 0; i < tables; ++i) {
    const size_t record = start + 12 + static_cast<size_t>(i) * 16;
    const uint64_t offset = Be32(bytes, record + 8), length = Be32(bytes, record + 12);
    if (offset + length > bytes.size()) return "the font is cut short";
  }
  return "";
}

}  // namespace

std::string FontProblem(const std::string& bytes) {
  if (bytes.size() < 12) return "too short to be a font";
  if (Be32(bytes, 0) != 0x74746366u) return DirectoryProblem(bytes, 0);
  // "ttcf": a collection of fonts, each with its directory.
  const uint32_t fonts = Be32(bytes, 8);
  if (fonts == 0 || bytes.size() < 12 + static_cast<size_t>(fonts) * 4) {
    return "the font collection is cut short";
  }
  for (uint32_t i = 0; i < fonts; ++i) {
    if (std::string problem = DirectoryProblem(bytes, Be32(bytes, 12 + i * 4)); !problem.empty()) {
      return problem;
    }
  }
  return "";
}

}  // namespace quenby::engine
