// The resampler behind the software renderer's copies: the box a turned shape needs,
// averaging that keeps a smaller picture's edges clean, and borders that stay opaque
// upright and fade when turned.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/PictureResampler.h"

namespace quenby::engine {
namespace {

ArgbPixels Picture(int w, int h, uint32_t (*argb)(int x, int y)) {
  ArgbPixels p;
  p.width = w;
  p.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p.pixels.push_back(argb(x, y));
  }
  return p;
}

std::vector<uint32_t> Resampled(const ArgbPixels& source, const PictureShape& shape, int& w,
                                int& h) {
  ShapeBounds(shape, w, h);
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0xDEADBEEFu);
  std::vector<float> scratch;
  ResampleShape(source, shape, out.data(), w, scratch);
  return out;
}

uint32_t Alpha(uint32_t p) { return p >> 24; }
uint32_t Red(uint32_t p) { return (p >> 16) & 0xff; }
uint32_t Green(uint32_t p) { return (p >> 8) & 0xff; }
uint32_t Blue(uint32_t p) { return p & 0xff; }

TEST(PictureResampler, BoundsHoldTheTurnedShapeWithAPixelEachSide) {
  struct Case {
    int width, height;
    float degrees;
    int boundsW, boundsH;
  };
  const Case cases[] = {
      {110, 143, 0.0f, 110, 143},   // upright: its own size, nothing added
      {110, 143, 90.0f, 145, 112},  // a quarter turn: sides swapped, plus the soft edge
      {100, 100, 45.0f, 144, 144},  // 100 * sqrt(2) = 141.4, up to 142, plus 2
      {24, 24, 180.0f, 26, 26},    {1, 1, 30.0f, 4, 4},
  };
  for (const Case& c : cases) {
    PictureShape shape;
    shape.width = c.width;
    shape.height = c.height;
    shape.radians = c.degrees * 3.14159265f / 180.0f;
    int w = 0, h = 0;
    ShapeBounds(shape, w, h);
    EXPECT_EQ(w, c.boundsW) << c.width << "x" << c.height << " turned " << c.degrees;
    EXPECT_EQ(h, c.boundsH) << c.width << "x" << c.height << " turned " << c.degrees;
  }
}

// Columns alternating opaque red and fully transparent black, shown at half the width:
// every pixel is half covered, and its colour is red, not red darkened by the black of
// the texels that cover nothing.
TEST(PictureResampler, AveragingInPremultipliedColourKeepsEdgesFromDarkening) {
  const ArgbPixels stripes =
      Picture(64, 8, [](int x, int) { return x % 2 == 0 ? 0xFFFF0000u : 0x00000000u; });
  PictureShape shape;
  shape.srcW = 64;
  shape.srcH = 8;
  shape.width = 32;
  shape.height = 8;
  int w = 0, h = 0;
  const std::vector<uint32_t> out = Resampled(stripes, shape, w, h);
  ASSERT_EQ(w, 32);
  for (int x = 0; x < w; ++x) {
    const uint32_t p = out[static_cast<size_t>(4 * w + x)];
    EXPECT_NEAR(static_cast<int>(Alpha(p)), 128, 2) << "x " << x;
    EXPECT_EQ(Red(p), 255u) << "x " << x;
    EXPECT_EQ(Green(p) + Blue(p), 0u) << "x " << x;
  }
}

// An opaque picture made smaller stays opaque to its last pixel upright; turned a little,
// its box's corners stay empty, its middle covers fully and its rim is partly covered.
TEST(PictureResampler, UprightBordersStayOpaqueAndTurnedOnesFade) {
  const ArgbPixels solid =
      Picture(200, 260, [](int x, int y) { return 0xFF000000u | (x / 2) << 16 | (y / 3) << 8; });
  PictureShape shape;
  shape.srcW = 200;
  shape.srcH = 260;
  shape.width = 110;
  shape.height = 143;
  int w = 0, h = 0;
  std::vector<uint32_t> out = Resampled(solid, shape, w, h);
  size_t seeThrough = 0;
  for (uint32_t p : out) seeThrough += Alpha(p) != 255 ? 1 : 0;
  EXPECT_EQ(seeThrough, 0u) << "of " << out.size() << " pixels";
  // The gradient survives the averaging: left to right, top to bottom, in order.
  EXPECT_LT(Red(out[0]), Red(out[static_cast<size_t>(w - 1)]));
  EXPECT_LT(Green(out[0]), Green(out[static_cast<size_t>((h - 1) * w)]));

  shape.radians = 3.0f * 3.14159265f / 180.0f;
  out = Resampled(solid, shape, w, h);
  EXPECT_EQ(Alpha(out[0]), 0u) << "top-left corner of the box";
  EXPECT_EQ(Alpha(out[static_cast<size_t>(w * h - 1)]), 0u) << "bottom-right corner";
  EXPECT_EQ(Alpha(out[static_cast<size_t>((h / 2) * w + w / 2)]), 255u) << "middle";
  size_t partial = 0;
  for (uint32_t p : out) partial += Alpha(p) > 0 && Alpha(p) < 255 ? 1 : 0;
  EXPECT_GT(partial, static_cast<size_t>(2 * (w + h))) << "a soft rim all round";
  for (uint32_t p : out) ASSERT_NE(p, 0xDEADBEEFu) << "a pixel of the box left unwritten";
}

// A region that does not lie inside its picture gives nothing rather than reading past it.
TEST(PictureResampler, ARegionOutsideThePictureGivesTransparentPixels) {
  const ArgbPixels small = Picture(8, 8, [](int, int) { return 0xFFFFFFFFu; });
  struct Case {
    int x, y, w, h;
  };
  for (const Case& c : {Case{4, 0, 8, 8}, Case{-1, 0, 4, 4}, Case{0, 0, 0, 4}, Case{0, 6, 8, 4}}) {
    PictureShape shape;
    shape.srcX = c.x;
    shape.srcY = c.y;
    shape.srcW = c.w;
    shape.srcH = c.h;
    shape.width = 6;
    shape.height = 6;
    int w = 0, h = 0;
    const std::vector<uint32_t> out = Resampled(small, shape, w, h);
    for (uint32_t p : out) {
      ASSERT_EQ(p, 0u) << "region " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
  }
}

}  // namespace
}  // namespace quenby::engine
