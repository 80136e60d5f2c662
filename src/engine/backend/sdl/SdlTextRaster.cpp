/*
 * Renders single lines of text in memory and hands back only their alpha. Open is the sole way to
 * get an object, and returns one only when both SDL_ttf and the font are ready, so the other
 * methods use the font without checking it. The font and the library start belong to one private
 * struct, whose destructor undoes just what was reached, also when Open fails halfway.
 */
#include "engine/backend/sdl/SdlTextRaster.h"

#include <SDL_ttf.h>

namespace quenby::engine {

struct SdlTextRaster::Font {
  TTF_Font* font = nullptr;
  bool started = false;
  ~Font() {
    if (font != nullptr) TTF_CloseFont(font);
    // SDL_ttf counts its starts, so this stops only the one Open made.
    if (started) TTF_Quit();
  }
};

SdlTextRaster::SdlTextRaster() : font_(std::make_unique<Font>()) {}

std::unique_ptr<SdlTextRaster> SdlTextRaster::Open(const std::string& fontPath, int pixelSize,
                                                   std::string& error) {
  // The constructor is private, out of reach of make_unique.
  std::unique_ptr<SdlTextRaster> self(new SdlTextRaster());
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf failed to start: ") + TTF_GetError();
    return nullptr;
  }
  // Set before the font is opened, so that a failed open still gets its matching TTF_Quit.
  self->font_->started = true;
  self->font_->font = TTF_OpenFont(fontPath.c_str(), pixelSize);
  if (self->font_->font == nullptr) {
    error = "cannot open the font " + fontPath + ": " + TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(self->font_->font, TTF_HINTING_LIGHT);
  return self;
}

// Defined here because unique_ptr needs the complete Font to delete it.
SdlTextRaster::~SdlTextRaster() = default;

int SdlTextRaster::Measure(const std::string& text) const {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font_->font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int SdlTextRaster::LineHeight() const { return TTF_FontHeight(font_->font); }

TextCoverage SdlTextRaster::Draw(const std::string& text) const {
  TextCoverage out;
  if (text.empty()) return out;
  SDL_Surface* drawn =
      TTF_RenderUTF8_Blended(font_->font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (drawn == nullptr) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  if (argb == nullptr) return out;
  out.width = argb->w;
  out.height = argb->h;
  out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    // Rows are pitch bytes apart, which may be more than four times the width.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < out.width; ++x) {
      // ARGB8888 keeps alpha in the top byte: 0x80FFFFFF gives 0x80, or 128.
      out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(row[x] >> 24);
    }
  }
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace quenby::engine
