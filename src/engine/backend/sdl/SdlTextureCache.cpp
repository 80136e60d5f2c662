#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/backend/sdl/SdlPicture.h"

namespace quenby::engine {

namespace {

// True when no pixel of the surface lets what is behind it show through.
bool IsOpaque(SDL_Surface* surface) {
  if (surface->format->Amask == 0 && surface->format->palette == nullptr) return true;
  // One known layout to read: the alpha byte of each 32-bit pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return false;
  bool opaque = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const auto* row =
        static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[4 * x + 3] != 255) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return opaque;
}

// Pictures up to this many pixels keep their pixels from the start (a 512 x 512 button
// sheet; every sprite the game has).
constexpr int64_t kKeptPixels = 512 * 512;

ArgbPixels ToArgb(SDL_Surface* surface) {
  ArgbPixels out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return out;
  out.width = argb->w;
  out.height = argb->h;
  out.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
    std::copy(row, row + argb->w, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::string dataDir, Log& log)
    : renderer_(renderer), dataDir_(std::move(dataDir)), log_(log) {
  SDL_RendererInfo info;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (window != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
      (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    softwareFormat_ = SDL_GetWindowPixelFormat(window);
  }
}

SdlTextureCache::~SdlTextureCache() {
  for (auto& [path, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
}

int SdlTextureCache::Preload(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dataDir_ + "/" + folder, ec)) {
    if (e.is_regular_file(ec) && e.path().extension() == ".png") {
      paths.push_back(folder + "/" + e.path().filename().string());
    }
  }
  if (ec) log_.Warning("Textures of {0} not loaded ahead: {1}", folder, ec.message());
  std::sort(paths.begin(), paths.end());
  int loaded = 0;
  for (const std::string& path : paths) loaded += Get(path).texture != nullptr ? 1 : 0;
  return loaded;
}

const SdlTextureCache::Texture& SdlTextureCache::Get(const std::string& path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
  if (std::find(asked_.begin(), asked_.end(), path) == asked_.end()) asked_.push_back(path);
  Texture loaded = Load(path);
  loaded.id = ++lastId_;
  return entries_.emplace(path, loaded).first->second;
}

void SdlTextureCache::ForgetMissing() {
  std::erase_if(entries_, [](const auto& entry) { return entry.second.texture == nullptr; });
  std::erase_if(pixels_, [](const auto& entry) { return entry.second.pixels.empty(); });
}

SDL_Surface* SdlTextureCache::Read(const std::string& path) {
  // Data paths are relative to the data folder; refusing ".." keeps a template from
  // reading files outside it.
  if (path.find("..") != std::string::npos || (!path.empty() && path.front() == '/')) {
    log_.Error("Texture {0}: the path must stay inside the data folder", path);
    return nullptr;
  }
  std::string error;
  SDL_Surface* surface = LoadPicture(dataDir_ + "/" + path, error);
  if (surface == nullptr) log_.Error("Missing texture {0} ({1})", path, error);
  return surface;
}

const ArgbPixels& SdlTextureCache::Pixels(const std::string& path) {
  auto it = pixels_.find(path);
  if (it != pixels_.end()) return it->second;
  ArgbPixels read;
  if (SDL_Surface* surface = Read(path)) {
    read = ToArgb(surface);
    SDL_FreeSurface(surface);
  }
  return pixels_.emplace(path, std::move(read)).first->second;
}

SdlTextureCache::Texture SdlTextureCache::Load(const std::string& path) {
  Texture entry;
  SDL_Surface* surface = Read(path);
  if (surface == nullptr) return entry;
  entry.opaque = IsOpaque(surface);
  // A picture of a size a sprite is drawn at keeps its pixels now, so that resampling it
  // for the first time in the middle of a round reads no file (the backdrop and the
  // full-screen pictures are read again if ever they are shown at another size).
  if (static_cast<int64_t>(surface->w) * surface->h <= kKeptPixels) {
    pixels_.emplace(path, ToArgb(surface));
  }
  if (entry.opaque && softwareFormat_ != SDL_PIXELFORMAT_UNKNOWN &&
      surface->format->format != softwareFormat_) {
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, softwareFormat_, 0)) {
      SDL_FreeSurface(surface);
      surface = same;
    }
  }
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (entry.texture == nullptr) {
    log_.Error("Missing texture {0} ({1})", path, SDL_GetError());
    entry.opaque = false;
    return entry;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
  entry.size = {static_cast<float>(w), static_cast<float>(h)};
  SDL_SetTextureBlendMode(entry.texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return entry;
}

}  // namespace quenby::engine
