/*
 * Turns raw RGBA pixels into PNG bytes and saves them. Write checks the picture's size, has Encode
 * build the whole file in memory and only then opens the target. Encode puts a filter byte before
 * each row, compresses the rows through Deflate and wraps each part with Chunk, which adds length
 * and checksum. Deflate finds repeats through hash chains and hands literals and matches to Symbol
 * and Match, which share one BitWriter.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace quenby::engine {

namespace {

// Entry n holds the result of eight one-bit CRC steps on n, so Crc32 can take a whole byte with
// one lookup.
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

// Deflate's bit stream: values go in least significant bit first; Huffman codes, which
// are defined most significant bit first, are reversed before they go in.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if (((value >> i) & 1u) != 0) current_ |= static_cast<uint8_t>(1u << filled_);
      if (++filled_ == 8) Flush();
    }
  }
  // Bits sends the lowest bit first, so the code is mirrored within its length: code 1 of length 5
  // becomes 16 and leaves as 0, 0, 0, 0, 1.
  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  // Pads the last partial byte with zero bits. Deflate calls this before it appends the checksum,
  // which must start on a byte boundary.
  void Finish() {
    if (filled_ > 0) Flush();
  }

 private:
  void Flush() {
    out_.push_back(current_);
    current_ = 0;
    filled_ = 0;
  }
  std::vector<uint8_t>& out_;
  uint8_t current_ = 0;
  int filled_ = 0;
};

// The fixed literal/length code of deflate.
void Symbol(BitWriter& w, int symbol) {
  if (symbol < 144)
    w.Code(0x30 + symbol, 8);
  else if (symbol < 256)
    w.Code(0x190 + (symbol - 144), 9);
  else if (symbol < 280)
    w.Code(symbol - 256, 7);
  else
    w.Code(0xC0 + (symbol - 280), 8);
}

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Length must be at least 3 and distance at least 1, or the downward searches leave their tables.
// Length 14 finds base 13 at index 9: symbol 266 plus one extra bit of 1. Distance 401 finds base
// 385 at index 17: code 17 plus 16 in seven extra bits.
void Match(BitWriter& w, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  Symbol(w, 257 + l);
  w.Bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  w.Code(static_cast<uint32_t>(d), 5);
  w.Bits(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  be32(static_cast<uint32_t>(data.size()));
  // Taken after the length field, since the checksum covers the type and the data but not the
  // length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  be32(PngWriter::Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Passing an earlier result as crc continues over further bytes: the xor on entry undoes the one
// on return.
uint32_t PngWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  uint32_t c = crc ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t PngWriter::Adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    // Reducing at each byte keeps both sums below 65521, so neither overflows and b fits the upper
    // 16 bits.
    a = (a + data[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Deflate(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out{0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  BitWriter w(out);
  w.Bits(1, 1);  // the final block
  w.Bits(1, 2);  // fixed Huffman codes

  // Back-references through a hash of the next three bytes; a short chain is plenty for
  // pictures that are mostly flat background.
  constexpr int kHashBits = 15;
  constexpr size_t kWindow = 32768;
  constexpr int kChainLimit = 24;
  std::vector<int> head(size_t{1} << kHashBits, -1);
  // Links a position to the one before it with the same hash, -1 ending the chain; head holds the
  // newest.
  std::vector<int> previous(in.size(), -1);
  auto hash = [&](size_t i) {
    const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    return (v * 2654435761u) >> (32 - kHashBits);
  };
  auto insert = [&](size_t i) {
    if (i + 2 >= in.size()) return;
    const uint32_t h = hash(i);
    previous[i] = head[h];
    head[h] = static_cast<int>(i);
  };

  size_t i = 0;
  while (i < in.size()) {
    int bestLength = 0, bestDistance = 0;
    if (i + 2 < in.size()) {
      int candidate = head[hash(i)];
      for (int chain = 0; candidate >= 0 && chain < kChainLimit; ++chain) {
        const size_t c = static_cast<size_t>(candidate);
        // Chains run from newest to oldest, so once one candidate is too far back the rest are
        // too.
        if (i - c > kWindow - 1) break;
        int length = 0;
        // The match may run past i into bytes it produces itself: ten equal bytes become one
        // literal and a match of length 9 at distance 1.
        const int limit = static_cast<int>(std::min<size_t>(258, in.size() - i));
        while (length < limit && in[c + length] == in[i + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = static_cast<int>(i - c);
          if (length == 258) break;
        }
        candidate = previous[c];
      }
    }
    // A shared hash doesn't prove equal bytes, and Match can't express a length below 3, so
    // shorter finds go out as literals.
    if (bestLength >= 3) {
      Match(w, bestLength, bestDistance);
      // Positions inside the match are entered too, so that later repeats can refer to them.
      for (int k = 0; k < bestLength; ++k) insert(i + k);
      i += static_cast<size_t>(bestLength);
    } else {
      Symbol(w, in[i]);
      insert(i);
      ++i;
    }
  }
  Symbol(w, 256);  // end of block
  w.Finish();
  const uint32_t adler = Adler32(in.data(), in.size());
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(adler >> s));
  return out;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<uint8_t>(v >> s));
  };
  be32(static_cast<uint32_t>(width));
  be32(static_cast<uint32_t>(height));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  Chunk(file, "IHDR", header);

  // Every scanline starts with its filter type, 0: the bytes as they are.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  Chunk(file, "IDAT", Deflate(raw));
  Chunk(file, "IEND", {});
  return file;
}

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba, std::string& error) {
  // The sign test comes first, so the conversions to size_t see positive sizes. Encode relies on
  // this check and reads the rows without testing bounds.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "the picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels needs " + std::to_string(std::max(0, width) * std::max(0, height) * 4) +
            " bytes, got " + std::to_string(rgba.size());
    return false;
  }
  const std::vector<uint8_t> file = Encode(width, height, rgba);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    error = "cannot open " + path + " for writing";
    return false;
  }
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // Buffered bytes may reach the disk only at fclose, so its result counts as well. It runs even
  // after a short write, so the file is closed either way.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    error = "cannot write " + path + " (disk full?)";
    return false;
  }
  return true;
}

}  // namespace quenby::engine
