#include "engine/backend/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/platform/WebAddress.h"

#if defined(__EMSCRIPTEN__)
#include "engine/backend/web/WebPage.h"
#endif

namespace quenby::engine {

void SdlUrlOpener::Open(const std::string& url) {
  if (!LogOpenRequest(url, log_)) return;
#if defined(__EMSCRIPTEN__)
  // In a page SDL would open the tab with a handle back on the game's page.
  web::OpenInNewTab(url);
#else
  if (SDL_OpenURL(url.c_str()) != 0) log_.Warning("Open URL {0} failed: {1}", url, SDL_GetError());
#endif
}

}  // namespace quenby::engine
