#include "engine/render/FileFormats.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace quenby::engine {

namespace {

// The CRC-32 of PNG chunks (polynomial 0xEDB88320), one table of 256 entries.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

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

std::string PngProblem(const std::string& bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return "not a PNG picture";
  }
  size_t at = 8;
  bool pixels = false;
  for (int chunk = 1;; ++chunk) {
    if (at + 12 > bytes.size()) {
      return "the picture is cut short before chunk " + std::to_string(chunk) + " ends";
    }
    const uint32_t length = Be32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12) {
      return "the picture is cut short in chunk " + std::to_string(chunk) + " (" + type + ")";
    }
    const auto* start = reinterpret_cast<const uint8_t*>(bytes.data()) + at + 4;
    if (Crc32(start, length + 4) != Be32(bytes, at + 8 + length)) {
      return "the picture is damaged: chunk " + std::to_string(chunk) + " (" + type +
             ") fails its checksum";
    }
    if (chunk == 1) {
      if (type != "IHDR" || length < 13) return "the picture does not start with its header";
      const uint32_t width = Be32(bytes, at + 8), height = Be32(bytes, at + 12);
      if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; a side of 1 to " + std::to_string(kMaxPictureSide) + " is drawn";
      }
    }
    pixels = pixels || type == "IDAT";
    at += 12 + length;
    if (type == "IEND") return pixels ? std::string() : "the picture holds no pixels";
  }
}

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
