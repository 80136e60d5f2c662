// A font at one size for the designer tools' pictures, opened with SDL_ttf from the game's
// own font file, so the sheets and charts read like the game.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace quenby {

class ToolFont {
 public:
  // The font at a size in pixels (typical: 12); nullptr with `error` naming the file when
  // it cannot be opened.
  static std::unique_ptr<ToolFont> Open(const std::string& path, int pixelSize, std::string& error);
  ~ToolFont();
  ToolFont(const ToolFont&) = delete;
  ToolFont& operator=(const ToolFont&) = delete;

  // Width in pixels of one line of UTF-8 text (0 for none).
  int Measure(const std::string& text) const;
  // Height in pixels of a line, from the font's ascent to its descent.
  int LineHeight() const;

  TTF_Font* Handle() const { return font_; }

 private:
  ToolFont() = default;
  TTF_Font* font_ = nullptr;
  bool started_ = false;  // this font started SDL_ttf and stops it again
};

}  // namespace quenby
