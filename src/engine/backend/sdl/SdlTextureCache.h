// Textures of the data folder by data-relative path ("art/face.png"), loaded once with
// SDL_image. A missing or broken file is reported once in the log, naming the path, and
// then simply not drawn.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace quenby::engine {

class SdlTextureCache {
 public:
  SdlTextureCache(SDL_Renderer* renderer, std::string dataDir, Log& log);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // The texture of a data-relative path, or nullptr if it cannot be loaded.
  SDL_Texture* Get(const std::string& path);
  // Pixel size of the texture, (0, 0) if it cannot be loaded.
  Vec2 Size(const std::string& path);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    Vec2 size;
  };
  const Entry& Load(const std::string& path);

  SDL_Renderer* renderer_;
  std::string dataDir_;
  Log& log_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace quenby::engine
