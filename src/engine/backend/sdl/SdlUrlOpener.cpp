#include "engine/backend/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/platform/WebAddress.h"

namespace quenby::engine {

void SdlUrlOpener::Open(const std::string& url) {
  if (!LogOpenRequest(url, log_)) return;
  if (SDL_OpenURL(url.c_str()) != 0) log_.Warning("Open URL {0} failed: {1}", url, SDL_GetError());
}

}  // namespace quenby::engine
