/*
 * Decodes a picture from an in-memory copy of its file.
 */
#include "engine/backend/sdl/SdlPicture.h"

#include <SDL_image.h>

#include "engine/core/FileRead.h"

namespace quenby::engine {

SDL_Surface* LoadPicture(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(path, kPictureFile, bytes, error)) return nullptr;
  // The stream only points into bytes, and the 1 has SDL_image close it, even on failure.
  SDL_Surface* surface =
      IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (surface == nullptr) error = IMG_GetError();
  return surface;
}

}  // namespace quenby::engine
