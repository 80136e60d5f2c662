#include "engine/backend/sdl/SdlFontFile.h"

#include "engine/core/FileRead.h"

namespace quenby::engine {

TTF_Font* SdlFontFile::Open(int pixelSize, std::string& error) {
  if (!read_) {
    read_ = true;
    if (!ReadWholeFile(path_, kFontFile, bytes_, readError_) && readError_.empty()) {
      readError_ = "cannot be read";
    }
  }
  if (!readError_.empty()) {
    error = readError_;
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontRW(
      SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1, pixelSize);
  // A file SDL_ttf cannot take at one size takes at none: not tried again.
  if (font == nullptr) error = readError_ = TTF_GetError();
  return font;
}

}  // namespace quenby::engine
