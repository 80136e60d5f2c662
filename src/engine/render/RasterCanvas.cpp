/*
 * Paints shapes and text into an RGBA buffer held in memory. The shapes all end in Blend, which
 * tests the clip rectangle for each pixel, so they may hang over the edge. Line stamps disks, Text
 * fills a square for each set font bit, and Coverage blends a given alpha bitmap. WritePng hands
 * the finished buffer to PngWriter.
 */
#include "engine/render/RasterCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/render/PngWriter.h"

namespace quenby::engine {

namespace {

// 15 bits a glyph, three a row from the top, the left column highest.
uint16_t Glyph(char c) {
  static constexpr std::pair<char, uint16_t> kGlyphs[] = {
      {'!', 0x2482}, {'"', 0x5A00}, {'#', 0x5F7D}, {'%', 0x52A5}, {'\'', 0x2400}, {'(', 0x2922},
      {')', 0x224A}, {'+', 0x05D0}, {',', 0x0014}, {'-', 0x01C0}, {'.', 0x0002},  {'/', 0x12A4},
      {'0', 0x7B6F}, {'1', 0x2C97}, {'2', 0x73E7}, {'3', 0x73CF}, {'4', 0x5BC9},  {'5', 0x79CF},
      {'6', 0x79EF}, {'7', 0x7249}, {'8', 0x7BEF}, {'9', 0x7BCF}, {':', 0x0410},  {'<', 0x1511},
      {'=', 0x0E38}, {'>', 0x4454}, {'?', 0x6282}, {'A', 0x2BED}, {'B', 0x6BAE},  {'C', 0x3923},
      {'D', 0x6B6E}, {'E', 0x79A7}, {'F', 0x79A4}, {'G', 0x396B}, {'H', 0x5BED},  {'I', 0x7497},
      {'J', 0x126A}, {'K', 0x5BAD}, {'L', 0x4927}, {'M', 0x5FED}, {'N', 0x6B6D},  {'O', 0x2B6A},
      {'P', 0x6BA4}, {'Q', 0x2B73}, {'R', 0x6BAD}, {'S', 0x388E}, {'T', 0x7492},  {'U', 0x5B6F},
      {'V', 0x5B6A}, {'W', 0x5BFD}, {'X', 0x5AAD}, {'Y', 0x5A92}, {'Z', 0x72A7},  {'_', 0x0007}};
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [ch, bits] : kGlyphs) {
    if (ch == upper) return bits;
  }
  return 0;
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, Rgb background)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4, 255) {
  // The clip starts empty and Blend would drop every pixel, so it is opened before the fill. Alpha
  // is already 255 and stays so, since Blend leaves the fourth byte alone.
  NoClip();
  Fill(0, 0, width, height, background);
}

void RasterCanvas::Blend(int x, int y, Rgb c, float alpha) {
  // Clip keeps the rectangle inside the picture, so this test also keeps the index below in range.
  if (x < clipX0_ || y < clipY0_ || x >= clipX1_ || y >= clipY1_) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = static_cast<uint8_t>(p[0] + (c.r - p[0]) * alpha);
  p[1] = static_cast<uint8_t>(p[1] + (c.g - p[1]) * alpha);
  p[2] = static_cast<uint8_t>(p[2] + (c.b - p[2]) * alpha);
}

void RasterCanvas::Fill(int x0, int y0, int w, int h, Rgb c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) Blend(x, y, c, 1.0f);
}

void RasterCanvas::Disk(float cx, float cy, float r, Rgb c, float alpha) {
  for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
    for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r));
         ++x) {
      // Tests the pixel's centre: radius 0.5 around (2.5, 2.5) paints only pixel (2, 2).
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) Blend(x, y, c, alpha);
    }
}

void RasterCanvas::Ring(float cx, float cy, float r, float thickness, Rgb c) {
  // Radius 10 and thickness 4 paint from 8 to 12. The clamp matters when the thickness exceeds
  // twice the radius: squaring a negative inner radius would leave a hole.
  const float outer = r + thickness * 0.5f, inner = std::max(0.0f, r - thickness * 0.5f);
  for (int y = static_cast<int>(std::floor(cy - outer));
       y <= static_cast<int>(std::ceil(cy + outer)); ++y)
    for (int x = static_cast<int>(std::floor(cx - outer));
         x <= static_cast<int>(std::ceil(cx + outer)); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d2 = dx * dx + dy * dy;
      if (d2 <= outer * outer && d2 >= inner * inner) Blend(x, y, c, 1.0f);
    }
}

void RasterCanvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgb c) {
  const float length = std::hypot(x1 - x0, y1 - y0);
  // Rounding up keeps the disks at most one pixel apart; the minimum of one step avoids 0 / 0 when
  // both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Disk(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness * 0.5f, c);
  }
}

int RasterCanvas::TextWidth(std::string_view text, int scale) {
  // Each byte takes 4 columns, less the gap after the last: three at scale 2 give (3 * 4 - 1) * 2
  // = 22.
  return text.empty() ? 0 : (static_cast<int>(text.size()) * 4 - 1) * scale;
}

int RasterCanvas::Text(int x, int y, std::string_view text, int scale, Rgb c) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint16_t bits = Glyph(text[i]);
    // Bit 14 is the top left font pixel and bit 0 the bottom right. A character without a glyph
    // has no bits set but still takes its 4 columns.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (bits & (1u << (14 - row * 3 - col)))
          Fill(x + (static_cast<int>(i) * 4 + col) * scale, y + row * scale, scale, scale, c);
  }
  return TextWidth(text, scale);
}

void RasterCanvas::Coverage(int x, int y, int width, int height, const std::vector<uint8_t>& alpha,
                            Rgb c) {
  // alpha must hold at least width * height bytes, as it is indexed directly.
  for (int ty = 0; ty < height; ++ty)
    for (int tx = 0; tx < width; ++tx) {
      const uint8_t a =
          alpha[static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)];
      if (a != 0) Blend(x + tx, y + ty, c, static_cast<float>(a) / 255.0f);
    }
}

// Replaces the earlier clip rather than narrowing it. x = -5 with w = 10 leaves columns 0 to 4; a
// rectangle wholly outside the picture leaves an empty range, so nothing is drawn.
void RasterCanvas::Clip(int x, int y, int w, int h) {
  clipX0_ = std::max(0, x);
  clipY0_ = std::max(0, y);
  clipX1_ = std::min(width_, x + w);
  clipY1_ = std::min(height_, y + h);
}

bool RasterCanvas::WritePng(const std::string& path, std::string& error) const {
  return PngWriter::Write(path, width_, height_, rgba_, error);
}

}  // namespace quenby::engine
