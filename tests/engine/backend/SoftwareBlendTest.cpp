// The renderer's own blending against SDL's software copy of the same picture onto the
// same output: every alpha against many colours and backgrounds, plain and modulated,
// including rows whose runs are all clear, all full or mixed, and widths that leave a
// remainder after the groups of four.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SoftwareBlend.h"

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
  SDL_Surface* src =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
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
  const Case cases[] = {{254, 254, 254, 254},
                        {200, 100, 30, 128},
                        {254, 254, 254, 1},
                        {0, 254, 77, 254},
                        {1, 2, 3, 200}};
  for (const Case& c : cases) {
    Surfaces s;
    SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(s.src, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(s.src, c.a);
    ASSERT_EQ(SDL_BlitSurface(s.src, nullptr, s.dst, nullptr), 0);
    BlendOverTinted(static_cast<const uint32_t*>(s.src->pixels), kWidth, s.ours.data(), kWidth,
                    kWidth, kHeight, c.r, c.g, c.b, c.a);
    std::string where;
    EXPECT_EQ(s.Differing(where), 0) << where << " modulated " << int{c.r} << " " << int{c.g} << " "
                                     << int{c.b} << " " << int{c.a};
  }
}

// A picture's rows drawn by their spans give what drawing every pixel gives, cut at the
// output's edge anywhere: in a clear margin, in the full run, in the partial pixels.
TEST(SoftwareBlend, RowsDrawnByTheirSpansGiveEveryPixelTheSame) {
  constexpr int w = 40, h = 7;
  // Clear margins, partial edges and full runs of several lengths; a row all clear, one
  // all full, one with no full pixel, one whose longest full run is not its first, a short
  // one with no full pixel, one whose full run is shorter than its edges.
  const char* rows[h] = {
      "....:::####::#######::::................", "........................................",
      "########################################", "..::::::::::::::::::::::::::::::::::::..",
      ".##:####:#.:##########:.................", "..:::...................................",
      ":#::...................................."};
  std::vector<uint32_t> picture;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const char c = rows[y][x];
      const uint32_t a = c == '.' ? 0u : c == '#' ? 255u : static_cast<uint32_t>(40 + 5 * x);
      picture.push_back(a << 24 | static_cast<uint32_t>(x * 6) << 16 |
                        static_cast<uint32_t>(y * 50) << 8 | 99u);
    }
  }
  std::vector<RowSpan> spans(h);
  FindRowSpans(picture.data(), w, w, h, spans.data());
  EXPECT_EQ(spans[0].begin, 4);
  EXPECT_EQ(spans[0].solidBegin, 13);
  EXPECT_EQ(spans[0].solidEnd, 20);
  EXPECT_EQ(spans[0].end, 24);
  EXPECT_EQ(spans[1].begin, spans[1].end) << "all clear";
  EXPECT_EQ(spans[2].solidEnd - spans[2].solidBegin, w) << "all full";
  EXPECT_EQ(spans[3].solidBegin, spans[3].solidEnd) << "no full pixel";
  struct Cut {
    int left, right;
  };
  const Cut cuts[] = {{0, w},   {6, w},  {15, w}, {0, 17}, {0, 10},
                      {14, 16}, {30, w}, {5, 5},  {0, 5},  {1, w}};
  for (const Cut& cut : cuts) {
    std::vector<uint32_t> bySpans(w * h), byPixels(w * h);
    for (int i = 0; i < w * h; ++i) bySpans[i] = byPixels[i] = BackgroundPixel(i % w, i / w);
    BlendOverSpans(picture.data() + cut.left, w, bySpans.data() + cut.left, w, cut.left, cut.right,
                   h, spans.data());
    BlendOver(picture.data() + cut.left, w, byPixels.data() + cut.left, w, cut.right - cut.left, h);
    int differ = 0;
    for (int i = 0; i < w * h; ++i) differ += (bySpans[i] & 0xffffff) != (byPixels[i] & 0xffffff);
    EXPECT_EQ(differ, 0) << "columns " << cut.left << " to " << cut.right;
  }
}

}  // namespace
}  // namespace quenby::engine
