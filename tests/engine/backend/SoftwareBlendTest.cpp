// The renderer's own blending against SDL's software copy of the same picture onto the
// same output: every alpha against many colours and backgrounds, plain and modulated,
// including rows whose runs are all clear, all full or mixed, and widths that leave a
// remainder after the groups of four.
#include "engine/backend/sdl/SoftwareBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quenby::engine {
namespace {

constexpr int kWidth = 259;  // all 256 colour values, and three left over from the groups
constexpr int kHeight = 256 + 3;

uint32_t SourcePixel(int x, int y) {
  // Rows 0-255 one alpha each; the last three mix clear, full and partial pixels.
  uint32_t a = static_cast<uint32_t>(y);
  if (y >= 256) a = x % 3 == 0 ? 0u : x % 3 == 1 ? 255u : static_cast<uint32_t>(x * 37 + y) & 0xff;
  const uint32_t v = static_cast<uint32_t>(x) & 0xff;
  return a << 24 | v << 16 | ((v * 7 + static_cast<uint32_t>(y)) & 0xff) << 8 | (255 - v);
}

uint32_t BackgroundPixel(int x, int y) {
  const uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  return 0xff000000u | (h & 0x00ffffffu);
}

struct Surfaces {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  std::vector<uint32_t> ours = std::vector<uint32_t>(kWidth * kHeight);
  Surfaces() {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        Row(src, y)[x] = SourcePixel(x, y);
        Row(dst, y)[x] = ours[static_cast<size_t>(y * kWidth + x)] = BackgroundPixel(x, y);
      }
    }
  }
  ~Surfaces() {
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
  static uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
  }
  // Pixels whose colour differs between SDL's copy and ours; the first one in `where`.
  int Differing(std::string& where) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t theirs = Row(dst, y)[x] & 0xffffff;
        const uint32_t mine = ours[static_cast<size_t>(y * kWidth + x)] & 0xffffff;
        if (theirs != mine && n++ == 0) {
          char text[96];
          std::snprintf(text, sizeof text, "(%d, %d) of %08x: SDL %06x, ours %06x", x, y,
                        SourcePixel(x, y), theirs, mine);
          where = text;
        }
      }
    }
    return n;
  }
};

TEST(SoftwareBlend, LaysEveryPixelAsSdlsOwnCopyDoes) {
  ASSERT_EQ(SDL_Init(0), 0);
  Surfaces s;
  ASSERT_NE(s.src, nullptr);
  ASSERT_NE(s.dst, nullptr);
  SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_BLEND);
  ASSERT_EQ(SDL_BlitSurface(s.src, nullptr, s.dst, nullptr), 0);
  BlendOver(static_cast<const uint32_t*>(s.src->pixels), kWidth, s.ours.data(), kWidth, kWidth,
            kHeight);
  std::string where;
  EXPECT_EQ(s.Differing(where), 0) << where;
}

TEST(SoftwareBlend, LaysATintedOrFadedPictureAsSdlsModulatedCopyDoes) {
  ASSERT_EQ(SDL_Init(0), 0);
  struct Case {
    uint8_t r, g, b, a;
  };
  // A tinted page keeps every channel at 254 at most; faded to nearly nothing; one colour.
  const Case cases[] = {{254, 254, 254, 254}, {200, 100, 30, 128}, {254, 254, 254, 1},
                        {0, 254, 77, 254},    {1, 2, 3, 200}};
  for (const Case& c : cases) {
    Surfaces s;
    SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(s.src, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(s.src, c.a);
    ASSERT_EQ(SDL_BlitSurface(s.src, nullptr, s.dst, nullptr), 0);
    BlendOverTinted(static_cast<const uint32_t*>(s.src->pixels), kWidth, s.ours.data(), kWidth,
                    kWidth, kHeight, c.r, c.g, c.b, c.a);
    std::string where;
    EXPECT_EQ(s.Differing(where), 0) << where << " modulated " << int{c.r} << " " << int{c.g}
                                     << " " << int{c.b} << " " << int{c.a};
  }
}

}  // namespace
}  // namespace quenby::engine
