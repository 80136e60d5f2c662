/*
 * Fetches the per-user folder from SDL; a failure returns "" and fills error.
 */
#include "engine/backend/sdl/SdlPreferenceFolder.h"

#include <SDL.h>

namespace quenby::engine {

std::string SdlPreferenceFolder(std::string& error) {
  char* path = SDL_GetPrefPath("Orvane", "Quenby");
  if (path == nullptr) {
    error = std::string("no per-user preference folder: ") + SDL_GetError();
    return "";
  }
  // Copied before SDL_free, since the caller owns SDL's buffer.
  std::string folder = path;
  SDL_free(path);
  return folder;
}

}  // namespace quenby::engine
