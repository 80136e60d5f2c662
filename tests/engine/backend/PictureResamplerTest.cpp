// The resampler behind the software renderer's copies: the box a turned shape needs,
// averaging that keeps a smaller picture's edges clean, and borders that stay opaque
// upright and fade when turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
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
  ResampleScratch scratch;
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

// Rows of distinct greys, shown shorter, taller and mirrored: each output row is the mean
// of the source rows under it (at most four taps a pixel, so a picture shown at a tenth
// samples within its footprint), a taller picture steps evenly between its rows, and a
// column keeps its own grey when mirrored. A picture shown at a small fraction of its
// height reads source rows far apart, which the rows held at once must span.
TEST(PictureResampler, UprightRowsAverageTheirFootprint) {
  struct Case {
    int srcH, shownH;
    bool flipX;
  };
  // Source row r is grey 4 r (rows 0..63, greys 0..252).
  const Case cases[] = {
      {64, 32, false},   // two rows a pixel: the first (0 + 4) / 2
      {64, 16, false},   // four: (0 + 4 + 8 + 12) / 4
      {64, 6, false},    // ten a pixel, four taps within them
      {64, 2, true},     // thirty-two a pixel
      {64, 128, false},  // taller: its first row the first grey
      {64, 64, true},    // its own size, mirrored: row for row
  };
  const ArgbPixels rows = Picture(4, 64, [](int x, int y) {
    const uint32_t g = static_cast<uint32_t>(4 * y);
    return 0xFF000000u | g << 16 | g << 8 | static_cast<uint32_t>(x);
  });
  for (const Case& c : cases) {
    PictureShape shape;
    shape.srcW = 4;
    shape.srcH = c.srcH;
    shape.width = 4;
    shape.height = c.shownH;
    shape.flipX = c.flipX;
    int w = 0, h = 0;
    const std::vector<uint32_t> out = Resampled(rows, shape, w, h);
    const std::string what = std::to_string(c.srcH) + " rows shown as " + std::to_string(c.shownH) +
                             (c.flipX ? ", mirrored" : "");
    ASSERT_EQ(h, c.shownH) << what;
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = out.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(Alpha(row[x]), 255u) << what << ", pixel " << x << "," << y;
        ASSERT_EQ(Red(row[x]), Green(row[x])) << what << ", pixel " << x << "," << y;
        // The grey of each output row is the middle of the greys of its footprint.
        const float middle = 4.0f * ((static_cast<float>(y) + 0.5f) * static_cast<float>(c.srcH) /
                                         static_cast<float>(h) -
                                     0.5f);
        ASSERT_NEAR(static_cast<float>(Red(row[x])), std::clamp(middle, 0.0f, 252.0f), 1.01f)
            << what << ", row " << y;
      }
      // Blue carries the column: mirrored, the last column comes first.
      EXPECT_EQ(Blue(row[0]), c.flipX ? 3u : 0u) << what << ", row " << y;
    }
  }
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
