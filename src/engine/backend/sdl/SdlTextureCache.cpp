#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL_image.h>

namespace quenby::engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::string dataDir, Log& log)
    : renderer_(renderer), dataDir_(std::move(dataDir)), log_(log) {}

SdlTextureCache::~SdlTextureCache() {
  for (auto& [path, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
}

const SdlTextureCache::Entry& SdlTextureCache::Load(const std::string& path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
  Entry entry;
  // Data paths are relative to the data folder; refusing ".." keeps a template from
  // reading files outside it.
  if (path.find("..") != std::string::npos || (!path.empty() && path.front() == '/')) {
    log_.Error("Texture {0}: the path must stay inside the data folder", path);
  } else {
    const std::string full = dataDir_ + "/" + path;
    entry.texture = IMG_LoadTexture(renderer_, full.c_str());
    if (entry.texture == nullptr) {
      log_.Error("Missing texture {0} ({1})", path, IMG_GetError());
    } else {
      int w = 0, h = 0;
      SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
      entry.size = {static_cast<float>(w), static_cast<float>(h)};
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
  }
  return entries_.emplace(path, entry).first->second;
}

SDL_Texture* SdlTextureCache::Get(const std::string& path) { return Load(path).texture; }

Vec2 SdlTextureCache::Size(const std::string& path) { return Load(path).size; }

}  // namespace quenby::engine
