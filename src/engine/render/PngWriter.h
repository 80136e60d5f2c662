// Writes RGBA8 pictures as PNG files without any image library: our own small encoder
// (deflate with fixed Huffman codes and short back-references, CRC-32 and Adler-32).
// The designer tools use it for contact sheets; the game itself never writes images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quenby::engine {

class PngWriter {
 public:
  // rgba: width * height * 4 bytes, rows top to bottom. Returns false and says why in
  // `error` ("cannot open out.png for writing") when the file cannot be written.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba, std::string& error);

  // The whole PNG file in memory.
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);

  // Checksums of the format, exposed for tests: CRC-32 (PNG chunks) and Adler-32 (zlib).
  static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
  static uint32_t Adler32(const uint8_t* data, size_t size);
  // A zlib stream (deflate, fixed Huffman codes) of the bytes.
  static std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes);
};

}  // namespace quenby::engine
