#include "engine/backend/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/platform/WebAddress.h"

namespace quenby::engine {

void SdlUrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    log_.Warning("Open URL refused (only http and https links are opened): {0}", url);
    return;
  }
  log_.Info("Open URL: {0}", url);
  if (SDL_OpenURL(url.c_str()) != 0) log_.Warning("Open URL {0} failed: {1}", url, SDL_GetError());
}

}  // namespace quenby::engine
