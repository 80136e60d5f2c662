#include "engine/backend/sdl/PngPictureCheck.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "engine/render/FileFormats.h"

namespace quenby::engine {

namespace {

// The picture's bytes as libpng reads them, and what went wrong if it did.
struct Reading {
  explicit Reading(const std::string& all) : bytes(all) {}
  const std::string& bytes;
  size_t at = 0;
  bool cut = false;
  std::string cutWhere;       // "in its IDAT chunk", "after its IDAT chunk"
  std::string failure;        // libpng's own words
  std::vector<png_byte> row;  // one row of pixels at a time
  std::string problem;        // what the check found, "" for none
};

std::string ChunkName(png_structp png) {
  const png_uint_32 type = png_get_io_chunk_type(png);
  std::string name;
  for (int shift = 24; shift >= 0; shift -= 8) {
    name += static_cast<char>((type >> shift) & 0xffu);
  }
  return name;
}

void Read(png_structp png, png_bytep to, size_t length) {
  auto& r = *static_cast<Reading*>(png_get_io_ptr(png));
  if (length > r.bytes.size() - r.at) {
    r.cut = true;
    // Between chunks libpng still names the one it read last.
    const bool between = (png_get_io_state(png) & PNG_IO_MASK_LOC) == PNG_IO_CHUNK_HDR;
    r.cutWhere = (between ? "after its " : "in its ") + ChunkName(png) + " chunk";
    png_error(png, "cut short");
  }
  std::memcpy(to, r.bytes.data() + r.at, length);
  r.at += length;
}

void Fail(png_structp png, png_const_charp message) {
  static_cast<Reading*>(png_get_error_ptr(png))->failure = message;
  png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

// libpng's reason in the designer's words: a checksum that fails names its chunk.
std::string Reason(const Reading& r) {
  if (r.cut) return "the picture is cut short " + r.cutWhere;
  const size_t crc = r.failure.find(": CRC error");
  if (crc != std::string::npos) {
    return "the picture is damaged: its " + r.failure.substr(0, crc) + " chunk fails its checksum";
  }
  return "the picture is damaged (libpng: " + r.failure + ")";
}

}  // namespace

std::string PngPictureProblem(const std::string& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    return "not a PNG picture";
  }
  // Everything the reading changes lives in `reading`, out of this frame: libpng leaves a
  // failed read by longjmp, after which a local changed since setjmp cannot be trusted.
  Reading reading{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, Fail, Warn);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return "libpng cannot start";
  }
  // Every chunk's checksum, the ones libpng could pass over included.
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_set_read_fn(png, &reading, Read);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
      reading.problem = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels; a side of 1 to " + std::to_string(kMaxPictureSide) + " is drawn";
    } else {
      reading.row.resize(png_get_rowbytes(png, info));
      const int passes = png_set_interlace_handling(png);
      for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, reading.row.data(), nullptr);
      }
      png_read_end(png, nullptr);
    }
  } else {
    reading.problem = Reason(reading);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return reading.problem;
}

}  // namespace quenby::engine
