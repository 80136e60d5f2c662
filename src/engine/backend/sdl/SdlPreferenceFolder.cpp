#include "engine/backend/sdl/SdlPreferenceFolder.h"

#include <SDL.h>

#include <cstdlib>

namespace quenby::engine {

std::string SdlPreferenceFolder(std::string& error) {
  // The XDG rule: an empty XDG_DATA_HOME means unset, and only an absolute one counts.
  // SDL 2.26 takes an empty one as the path "" and writes under the filesystem root, and a
  // relative one lands wherever the game happens to be started from.
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
    if (*xdg == '\0') {
      ::unsetenv("XDG_DATA_HOME");
    } else if (*xdg != '/') {
      error = std::string("XDG_DATA_HOME is '") + xdg +
              "', a relative folder; it must be absolute (or unset for ~/.local/share)";
      return "";
    }
  }
  char* path = SDL_GetPrefPath("Orvane", "Quenby");
  if (path == nullptr) {
    error = std::string("no per-user preference folder: ") + SDL_GetError();
    return "";
  }
  std::string folder = path;
  SDL_free(path);
  return folder;
}

}  // namespace quenby::engine
