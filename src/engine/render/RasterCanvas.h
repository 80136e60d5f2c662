// A picture drawn pixel by pixel in memory, for the designer tools' sheets and charts:
// filled boxes, disks, rings, lines and a small 3 x 5 pixel font, then written as a PNG
// with PngWriter. The game itself draws through the renderer, never through this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenby::engine {

class RasterCanvas {
 public:
  struct Rgb {
    uint8_t r, g, b;
  };

  RasterCanvas(int width, int height, Rgb background);

  // Mixes one pixel towards c by alpha (0..1); pixels outside the clip are left alone.
  void Blend(int x, int y, Rgb c, float alpha);
  void Fill(int x0, int y0, int w, int h, Rgb c);
  void Disk(float cx, float cy, float r, Rgb c, float alpha = 1.0f);
  void Ring(float cx, float cy, float r, float thickness, Rgb c);
  // A straight line `thickness` px wide between two points.
  void Line(float x0, float y0, float x1, float y1, float thickness, Rgb c);
  // Text in the 3 x 5 font, each font pixel `scale` px, top left at (x, y). It has the
  // digits, the letters (drawn as capitals) and  !"#%'()+,-./:<=>?_ ; other characters
  // draw as a gap. Returns the width drawn.
  int Text(int x, int y, std::string_view text, int scale, Rgb c);
  static int TextWidth(std::string_view text, int scale);
  // Blends an alpha coverage bitmap (width x height bytes, rows top down; 255 fully
  // covered), such as a font's drawn line, in colour c with its top left at (x, y).
  void Coverage(int x, int y, int width, int height, const std::vector<uint8_t>& alpha, Rgb c);

  void Clip(int x, int y, int w, int h);
  void NoClip() { Clip(0, 0, width_, height_); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return rgba_; }  // RGBA, rows top down
  // Writes the picture as a PNG; false with the reason in `error`.
  bool WritePng(const std::string& path, std::string& error) const;

 private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace quenby::engine
