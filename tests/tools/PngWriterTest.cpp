/*
 * Tests the PNG writer in three ways: its two checksums against known values, whole pictures
 * written to disk and decoded by another library, and the error text when a write is refused. The
 * checksums come from separate calls, so a wrong one shows up there and not just as a file that
 * fails to load.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/PngWriter.h"

namespace quenby::engine {
namespace {

TEST(PngWriter, ChecksumsMatchTheirStandardValues) {
  const std::string digits = "123456789";
  EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()),
            0xCBF43926u);
  const std::string word = "Wikipedia";
  // The low half is 1 plus the sum of the bytes, 1 + 919 = 920 = 0x398; the high half adds up the
  // running sums.
  EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const uint8_t*>(word.data()), word.size()),
            0x11E60398u);
}

// The file must read back pixel for pixel through an independent decoder (libpng via
// SDL_image), for flat areas (long back-references), noise (literals) and odd sizes.
TEST(PngWriter, WritesPicturesThatDecodeToTheSamePixels) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1, 1}, Case{7, 3}, Case{300, 200}}) {
    std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4);
    uint32_t state = 12345;
    // A fixed seed gives the same noise on every run. The left width / 2 columns are flat: 150 of
    // 300, 3 of 7, and none at width 1.
    for (size_t i = 0; i < rgba.size(); ++i) {
      state = state * 1664525u + 1013904223u;
      const bool flat = (i / 4) % static_cast<size_t>(c.width) < static_cast<size_t>(c.width) / 2;
      rgba[i] =
          flat ? static_cast<uint8_t>(i % 4 == 3 ? 255 : 40) : static_cast<uint8_t>(state >> 24);
    }
    const auto path =
        std::filesystem::temp_directory_path() /
        ("quenby_png_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path.string(), c.width, c.height, rgba, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->w, c.width);
    ASSERT_EQ(converted->h, c.height);
    size_t mismatches = 0;
    for (int y = 0; y < c.height; ++y) {
      // Rows are compared one by one because a surface's pitch may be larger than width * 4.
      const auto* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
      mismatches += static_cast<size_t>(!std::equal(
          row, row + c.width * 4, rgba.begin() + static_cast<std::ptrdiff_t>(y) * c.width * 4));
    }
    SDL_FreeSurface(converted);
    std::filesystem::remove(path);
    EXPECT_EQ(mismatches, 0u) << c.width << " x " << c.height << ": rows differing";
  }
}

TEST(PngWriter, SaysWhyItCannotWrite) {
  std::string error;
  EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/x.png", 1, 1, {0, 0, 0, 255}, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
  // 2 x 2 pixels of 4 bytes need 16, and the single pixel passed has 4.
  EXPECT_FALSE(PngWriter::Write("/tmp/x.png", 2, 2, {0, 0, 0, 255}, error));
  EXPECT_NE(error.find("needs 16 bytes, got 4"), std::string::npos) << error;
}

}  // namespace
}  // namespace quenby::engine
