// The data check's picture decoder (libpng) on pictures as a player's game could meet
// them: whole, cut anywhere, damaged in a chunk or its checksum, too large, or no picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/PngPictureCheck.h"
#include "engine/render/FileFormats.h"
#include "support/TempFolder.h"

namespace quenby::engine {
namespace {

// A PNG of w x h pixels of a gradient, as SDL_image writes it.
std::string Png(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  EXPECT_NE(s, nullptr) << SDL_GetError();
  if (s == nullptr) return "";
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w * 4; ++x) row[x] = static_cast<uint8_t>(x * 7 + y * 13);
  }
  testing::TempFolder folder;
  EXPECT_EQ(IMG_SavePNG(s, folder.File("p.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  return folder.Read("p.png");
}

// Where the chunk of this type starts (its length field), as the file lays it out.
size_t ChunkAt(const std::string& png, const std::string& type) {
  const size_t at = png.find(type);
  return at == std::string::npos ? at : at - 4;
}

TEST(PngPictureCheck, NamesWhatKeepsAPictureFromBeingDrawn) {
  const std::string good = Png(40, 30);
  ASSERT_FALSE(good.empty());
  const size_t idat = ChunkAt(good, "IDAT");
  const size_t iend = ChunkAt(good, "IEND");
  ASSERT_NE(idat, std::string::npos);
  ASSERT_NE(iend, std::string::npos);
  std::string badCrc = good;
  badCrc[iend - 1] = static_cast<char>(badCrc[iend - 1] ^ 0x01);  // IDAT's checksum
  std::string badHeader = good;
  badHeader[16] = static_cast<char>(badHeader[16] ^ 0x01);  // a byte of the width
  const struct {
    const char* what;
    std::string bytes;
    const char* problem;  // "" when it draws
  } cases[] = {
      {"a whole picture", good, ""},
      {"cut inside its pixels", good.substr(0, idat + 30),
       "the picture is cut short in its IDAT chunk"},
      {"cut before its end", good.substr(0, iend), "the picture is cut short after its IDAT chunk"},
      {"cut inside its header", good.substr(0, 20), "the picture is cut short in its IHDR chunk"},
      {"a wrong checksum of its pixels", badCrc,
       "the picture is damaged: its IDAT chunk fails its checksum"},
      {"a changed size in its header", badHeader,
       "the picture is damaged: its IHDR chunk fails its checksum"},
      {"text", "this is no picture at all", "not a PNG picture"},
      {"nothing", "", "not a PNG picture"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PngPictureProblem(c.bytes), c.problem) << c.what;
  }
}

TEST(PngPictureCheck, APictureWiderThanTheRendererKeepsIsRefusedBeforeItsPixels) {
  EXPECT_EQ(PngPictureProblem(Png(kMaxPictureSide, 1)), "");
  EXPECT_EQ(PngPictureProblem(Png(kMaxPictureSide + 1, 1)),
            "the picture is 8193 x 1 pixels; a side of 1 to 8192 is drawn");
}

}  // namespace
}  // namespace quenby::engine
