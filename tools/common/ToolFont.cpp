#include "common/ToolFont.h"

namespace quenby {

std::unique_ptr<ToolFont> ToolFont::Open(const std::string& path, int pixelSize,
                                         std::string& error) {
  std::unique_ptr<ToolFont> self(new ToolFont());
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf failed to start: ") + TTF_GetError();
    return nullptr;
  }
  self->started_ = true;
  self->font_ = TTF_OpenFont(path.c_str(), pixelSize);
  if (self->font_ == nullptr) {
    error = "cannot open the font " + path + ": " + TTF_GetError();
    return nullptr;
  }
  // Light hinting keeps small labels crisp without bending the game font's round shapes.
  TTF_SetFontHinting(self->font_, TTF_HINTING_LIGHT);
  return self;
}

ToolFont::~ToolFont() {
  if (font_ != nullptr) TTF_CloseFont(font_);
  // SDL_ttf counts its starts, so this stops only the one Open made.
  if (started_) TTF_Quit();
}

int ToolFont::Measure(const std::string& text) const {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int ToolFont::LineHeight() const { return TTF_FontHeight(font_); }

}  // namespace quenby
