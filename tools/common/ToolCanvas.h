// A picture for the designer tools' sheets and charts, drawn by SDL's software renderer on
// a surface in memory (no window, no video driver) and written as a PNG by SDL_image. Text
// comes from SDL_ttf in a ToolFont. The game itself draws through its own renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/ToolFont.h"

namespace quenby {

class ToolCanvas {
 public:
  struct Rgb {
    uint8_t r, g, b;
  };
  struct Point {
    int x, y;
  };

  // An opaque picture of the background colour; nullptr with `error` when SDL cannot make
  // the surface or its renderer (a size of 0, or beyond what memory holds).
  static std::unique_ptr<ToolCanvas> Create(int width, int height, Rgb background,
                                            std::string& error);
  ~ToolCanvas();
  ToolCanvas(const ToolCanvas&) = delete;
  ToolCanvas& operator=(const ToolCanvas&) = delete;

  // A box mixed over what is there by alpha (0..1; 1 covers it).
  void Fill(int x, int y, int w, int h, Rgb c, float alpha = 1.0f);
  // Single pixels mixed over what is there by alpha, such as a frame's bullets of a trail.
  void Dots(const std::vector<Point>& dots, Rgb c, float alpha);
  // Filled circle and circle outline in pixels: every pixel whose centre lies inside.
  void Disk(float cx, float cy, float r, Rgb c);
  void Ring(float cx, float cy, float r, float thickness, Rgb c);
  // One line of UTF-8 text with its top left at (x, y); returns the width drawn.
  int Text(int x, int y, const std::string& text, const ToolFont& font, Rgb c);

  // Drawing stays inside this box until NoClip.
  void Clip(int x, int y, int w, int h);
  void NoClip();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The picture as a PNG; false with the file and SDL's reason in `error`.
  bool WritePng(const std::string& path, std::string& error);

 private:
  ToolCanvas(int width, int height) : width_(width), height_(height) {}
  void SetColour(Rgb c, float alpha);
  // Opaque boxes of one colour, drawn in one call.
  void Spans(const std::vector<SDL_Rect>& spans, Rgb c);

  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace quenby
