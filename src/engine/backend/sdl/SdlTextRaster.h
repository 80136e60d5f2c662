// Lines of text drawn with SDL_ttf into plain coverage bitmaps, for tools that compose a
// picture in memory without a window or a renderer (the shot-pattern sheet's labels).
// SDL stays out of this header, so such a tool includes none of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quenby::engine {

struct TextCoverage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height, row by row; 255 where a glyph fully covers
};

class SdlTextRaster {
 public:
  // Opens the font at a size in pixels (typical: 12); nullptr with `error` naming the
  // file when it cannot.
  static std::unique_ptr<SdlTextRaster> Open(const std::string& fontPath, int pixelSize,
                                             std::string& error);
  ~SdlTextRaster();
  SdlTextRaster(const SdlTextRaster&) = delete;
  SdlTextRaster& operator=(const SdlTextRaster&) = delete;

  // Width in pixels of one line of UTF-8 text.
  int Measure(const std::string& text) const;
  // Height in pixels of a line, from the font's ascent to its descent.
  int LineHeight() const;
  // One line of UTF-8 text; empty coverage when the text is empty or cannot be drawn.
  TextCoverage Draw(const std::string& text) const;

 private:
  struct Font;
  SdlTextRaster();
  std::unique_ptr<Font> font_;
};

}  // namespace quenby::engine
